// The home menu's camera button (the generic scene button) and the MoveCamera tap target both refuse
// while the fairy is busy.
#include "home/move_camera.h"
#include "scenekit/ui_kit.h"
#include "tests/home/home_fixture.h"

namespace home_test {
namespace {

class CameraButtonTest : public HomeTest {
 protected:
  CameraButtonTest() {
    // An empty scene under the real name is enough, since the tests only look at which scene is
    // open.
    driver.RegisterScene("Camera", [](engine::Scene&) {});
    RaiseFairy("うみあわっこ", 1);
    OpenHome();
  }
};

TEST_F(CameraButtonTest, TheMenuButtonOpensTheCameraUnlessTheFairyIsBusy) {
  Driver().non_move_flug = true;
  driver.ClickButton("camera_b");
  // Waits before checking, so a switch that came late would be caught as well.
  driver.StepSeconds(0.3f);
  EXPECT_EQ(driver.sceneName(), "MainScene");
  Driver().non_move_flug = false;
  driver.ClickButton("camera_b");
  driver.Step(2);
  EXPECT_EQ(driver.sceneName(), "Camera");
}

TEST_F(CameraButtonTest, MoveCameraRefusesWhileBusyAndOtherwiseOpensTheCameraWithoutSaving) {
  engine::GameObject* button =
      ui_kit::MakeWorldButton(nullptr, "camera_w", {2, 4.5f, -2}, {0.6f, 0.4f}, "", 50, nullptr);
  button->AddComponent<MoveCamera>();
  // Gives the newly added component a frame before the first tap.
  driver.Step();
  Driver().non_move_flug = true;
  driver.TapWorld({2, 4.5f});
  driver.StepSeconds(0.3f);
  EXPECT_EQ(driver.sceneName(), "MainScene");

  Driver().non_move_flug = false;
  // Makes sure there is a file whose write time can be compared after the switch.
  SaveData::Save();
  const auto savedAt = std::filesystem::last_write_time(SaveFile());
  driver.TapWorld({2, 4.5f});
  EXPECT_EQ(driver.sceneName(), "MainScene");  // 0.1 s after the press
  // Makes 0.3 s since the press, the same wait after which the busy case above was still on the
  // home scene.
  driver.StepSeconds(0.2f);
  EXPECT_EQ(driver.sceneName(), "Camera");
  EXPECT_EQ(std::filesystem::last_write_time(SaveFile()), savedAt);
}

}  // namespace
}  // namespace home_test
