// Stroking the fairy and the scene buttons.
#include <chrono>
#include <functional>

#include "tests/home/home_fixture.h"

namespace home_test {
namespace {

class TouchTest : public HomeTest {
 protected:
  // World point that every fairy tap in this suite aims at, 0.4 above the object's origin. The
  // object is looked up by name at each call, so the point follows the fairy when it moves, and
  // the home scene must already be open or the lookup throws.
  engine::Vector2 FairyPoint() {
    return engine::GameObject::FindOrThrow("kyara").transform().position() + engine::Vector3{0, 0.4f, 0};
  }
};

// One tap is worth 0.1 love and 0.01 mood. The values are compared through Stored() rather than
// the live getCharacter, because the gain has to reach the save as well.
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
  // Cleared again so that only the open panel can refuse the second tap. Love is checked once at
  // the end: a gain from either tap would lift it above 0.
  Driver().non_move_flug = false;
  engine::GameObject::FindOrThrow("Canvas").transform().Find("tanken_a")->gameObject()->SetActive(true);
  driver.TapWorld(FairyPoint());
  EXPECT_FLOAT_EQ(Driver().getCharacter.love, 0.0f);
}

TEST_F(TouchTest, DraggingGainsOnlyOnFramesThePointerMoved) {
  RaiseFairy("うみあわっこ", 1);
  OpenHome();
  // The pointer calls take screen points, so the fairy's world point is converted once and the
  // drag offsets are added to the result.
  const engine::Vector2 p = driver.WorldToScreen(FairyPoint());
  driver.PressAt(p);
  driver.Step(5);  // held still: nothing after the tap
  EXPECT_NEAR(Driver().getCharacter.love, 0.1f, 1e-5);
  driver.MoveTo(p + engine::Vector2{8, 0});
  driver.MoveTo(p + engine::Vector2{16, 0});
  // Released where the last move ended, so the release brings no movement of its own. Love goes
  // from 0.1 after the press to 0.2, and mood ends at 0.52.
  driver.ReleaseAt(p + engine::Vector2{16, 0});
  EXPECT_NEAR(Driver().getCharacter.love, 0.2f, 1e-4);
  EXPECT_NEAR(Driver().getCharacter.gokigen, 0.52f, 1e-4);
}

TEST_F(TouchTest, SceneButtonsRefuseWhatNeedsTheFairyWhileItIsAway) {
  bool shopOpened = false;
  driver.RegisterScene("ShopScene", [&](engine::Scene&) { shopOpened = true; });
  // Registered although it must not open: otherwise the refusal below could come from an unknown
  // scene name instead of the fairy's absence.
  driver.RegisterScene("GohanScene", [](engine::Scene&) {});
  RaiseFairy("うみあわっこ", 1);
  SaveData::SetInt(save_keys::tanken_flug, 1);
  // A 60 minute trip that leaves at this very moment, so the fairy is still away when the home
  // opens.
  SaveData::SetString(save_keys::tanken_time, Now());
  SaveData::SetInt(save_keys::tanken_time_v, 60);
  OpenHome();
  Driver().MoveScene("GohanScene");
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  // The shop does not need the fairy, so the same call goes through in the same state.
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
  // The flag is lifted first, so that what stops the next move is the unknown name and not the
  // liquid.
  Driver().non_touch = false;
  Driver().MoveScene("NoSuchScene");
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  bool logged = false;
  for (const std::string& line : driver.LogLines())
    logged |= line.find("NoSuchScene") != std::string::npos;
  EXPECT_TRUE(logged);
}

// Every press a player can make behind the home scene's panels, while each is open and inside the 0.2 s
// after its close button: the eleven menu buttons and the fairy. None gets through; once the panel has
// gone, the fairy takes a touch again.
TEST_F(TouchTest, NothingAPanelCoversTakesAPress) {
  const char* menu[] = {"gohan_b",  "kisekae_b", "moyougae_b", "tanken_b", "hozonko_b", "shop_b",
                        "camera_b", "zukan_b",   "item_b",     "tango_b",  "settei_b"};
  // Each menu target exists as an empty scene, so a press that got through would really leave
  // MainScene and be noticed.
  for (const char* scene : {"GohanScene", "KisekaeScene", "MoyougaeScene", "TankenScene", "HozonkoScene",
                            "ShopScene", "Camera", "ZukanScene", "ItemScene", "TangoScene", "SetteiScene"})
    driver.RegisterScene(scene, [](engine::Scene&) {});
  const struct {
    const char* panel;
    const char* close;
    // Puts the save into the state that brings the panel up, then opens the home. It runs anew for
    // each case, so no case relies on the one before it.
    std::function<void()> open;
    float busyAfter = 0;  // how long the fairy stays busy once the panel closed
  } cases[] = {
      {"RewardGet", "RewardGet/tojiru",
       [&] {
         RaiseFairy("うみあわっこ", 1);
         SaveData::SetInt(save_keys::reward_time, 0);
         OpenHome();
       }},
      {"tanken_a", "tanken_a/tojiru",
       [&] {
         RaiseFairy("うみあわっこ", 1);
         SaveData::SetInt(save_keys::tanken_flug, 1);
         SaveData::SetInt(save_keys::tanken_time_v, 15);
         SaveData::SetString(save_keys::tanken_place, "海");
         // A 15 minute trip that left 16 minutes ago is over by one minute, so the fairy comes
         // back and the loot panel follows.
         SaveData::SetString(save_keys::tanken_time, engine::Clock::FormatIso8601(driver.clock().UtcNow() -
                                                                                  std::chrono::minutes{16}));
         OpenHome();
         // The walk back takes frames. The limit of 3600 turns a panel that never opens into a
         // failed assertion below instead of an endless loop.
         for (int i = 0; i < 3600 && !driver.Shown("tanken_a"); ++i)
           driver.Step();
       }},
      {"Fname_o", "Fname_o/kettei",
       [&] {
         RaiseFairy("うみあわっこ", 1);
         OpenHome();
         Driver().Display_nameW();
       },
       1.5f},
      {"StartInfo", "StartInfo/tojiru",
       [&] {
         RaiseFairy("うみあわっこ", 1);
         SaveData::SetInt(save_keys::startstart, 0);
         OpenHome();
         // The start page is reached by way of the naming panel: with startstart at 0, confirming
         // the name brings it up.
         Driver().Display_nameW();
         driver.InvokeButton("Fname_o/kettei");
         driver.StepSeconds(1.6f);  // the naming's busy time is over; the page stays open
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    c.open();
    ASSERT_TRUE(driver.Shown(c.panel));
    // Taken after the panel opened, so that love gained on the way there is not mistaken for a
    // press that got through.
    const float love = Driver().getCharacter.love;
    auto nothingHappened = [&](const std::string& press) {
      EXPECT_EQ(driver.sceneName(), "MainScene") << press;
      EXPECT_FLOAT_EQ(Driver().getCharacter.love, love) << press;
    };
    for (const char* button : menu) {
      driver.ClickButton(button);
      driver.Step();
      nothingHappened(std::string(button) + " while the panel is open");
    }
    driver.TapWorld(FairyPoint());
    nothingHappened("the fairy while the panel is open");

    // A quick hand: the close button, then at once what lay behind it.
    const engine::Vector2 close = driver.ScreenPointOf(c.close);
    driver.TapAt(close);
    ASSERT_FALSE(driver.Shown(c.panel));
    driver.TapAt(close);
    driver.TapWorld(FairyPoint());
    driver.ClickButton("gohan_b");
    driver.Step();
    nothingHappened("a press just after the panel closed");

    // Past the 0.2 s guard, plus the panel's own busy time: 1.8 s after naming, 0.3 s for the
    // others.
    driver.StepSeconds(0.3f + c.busyAfter);
    driver.TapWorld(FairyPoint());
    EXPECT_GT(Driver().getCharacter.love, love) << "the fairy takes a touch again";
  }
}

}  // namespace
}  // namespace home_test
