// Stroking the fairy and the scene buttons.
#include "tests/home/home_fixture.h"

namespace home_test {
namespace {

class TouchTest : public HomeTest {
 protected:
  engine::Vector2 FairyPoint() {
    return engine::GameObject::FindOrThrow("kyara").transform().position() + engine::Vector3{0, 0.4f, 0};
  }
};

TEST_F(TouchTest, ATapRaisesLoveAndMoodAndIsSaved) {
  RaiseFairy("うみあわっこ", 1);
  OpenHome();
  driver.TapWorld(FairyPoint());
  EXPECT_NEAR(Stored().love, 0.1f, 1e-5);
  EXPECT_NEAR(Stored().gokigen, 0.51f, 1e-5);
}

TEST_F(TouchTest, TapsAreRefusedWhileBusyOrWhileTheLootPanelIsOpen) {
  RaiseFairy("うみあわっこ", 1);
  OpenHome();
  Driver().non_move_flug = true;
  driver.TapWorld(FairyPoint());
  Driver().non_move_flug = false;
  engine::GameObject::FindOrThrow("Canvas").transform().Find("tanken_a")->gameObject()->SetActive(true);
  driver.TapWorld(FairyPoint());
  EXPECT_FLOAT_EQ(Driver().getCharacter.love, 0.0f);
}

TEST_F(TouchTest, DraggingGainsOnlyOnFramesThePointerMoved) {
  RaiseFairy("うみあわっこ", 1);
  OpenHome();
  const engine::Vector2 p = driver.WorldToScreen(FairyPoint());
  driver.PressAt(p);
  driver.Step(5);  // held still: nothing after the tap
  EXPECT_NEAR(Driver().getCharacter.love, 0.1f, 1e-5);
  driver.MoveTo(p + engine::Vector2{8, 0});
  driver.MoveTo(p + engine::Vector2{16, 0});
  driver.ReleaseAt(p + engine::Vector2{16, 0});
  EXPECT_NEAR(Driver().getCharacter.love, 0.2f, 1e-4);
  EXPECT_NEAR(Driver().getCharacter.gokigen, 0.52f, 1e-4);
}

TEST_F(TouchTest, SceneButtonsRefuseWhatNeedsTheFairyWhileItIsAway) {
  bool shopOpened = false;
  driver.RegisterScene("ShopScene", [&](engine::Scene&) { shopOpened = true; });
  driver.RegisterScene("GohanScene", [](engine::Scene&) {});
  RaiseFairy("うみあわっこ", 1);
  SaveData::SetInt(save_keys::tanken_flug, 1);
  SaveData::SetString(save_keys::tanken_time, Now());
  SaveData::SetInt(save_keys::tanken_time_v, 60);
  OpenHome();
  Driver().MoveScene("GohanScene");
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  Driver().MoveScene("ShopScene");
  driver.Step();
  EXPECT_TRUE(shopOpened);
}

TEST_F(TouchTest, TheLiquidRefusesEveryButtonAndUnknownScenesAreLogged) {
  RaiseFairy("うみあわっこ", 1);
  OpenHome();
  Driver().non_touch = true;
  Driver().MoveScene("TitleScene");
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  Driver().non_touch = false;
  Driver().MoveScene("NoSuchScene");
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  bool logged = false;
  for (const std::string& line : driver.LogLines())
    logged |= line.find("NoSuchScene") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace home_test
