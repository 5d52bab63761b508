// The whole road of a meal: the home scene's food button, two taps in the feeding menu, and the home
// scene feeding the fairy with the chosen food.
#include "care/scenes.h"
#include "tests/home/home_fixture.h"

namespace {

class FeedingRoundTripTest : public home_test::HomeTest {
 protected:
  FeedingRoundTripTest() { care_scenes::Register(); }
};

TEST_F(FeedingRoundTripTest, TheChosenFoodIsEatenAtHomeAndTakenFromTheStock) {
  RaiseFairy("うみあわっこ", 1);
  std::vector<int> owned(34, 0);
  owned[10] = 2;  // ほかほかまん: fire +4
  owned[19] = 1;
  SaveData::SetList(save_keys::gohan_number, owned);
  OpenHome();
  driver.ClickButton("gohan_b");
  driver.Step(3);
  ASSERT_EQ(driver.sceneName(), "GohanScene");

  driver.Tap("items (1)");
  driver.StepSeconds(0.3f);
  driver.Tap("items (1)");
  driver.StepSeconds(0.3f);
  ASSERT_EQ(driver.sceneName(), "MainScene");
  driver.Step(5);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {})[10], 1);
  EXPECT_EQ(Stored().status_list[0], 4);
  EXPECT_NEAR(Stored().love, 0.1f, 1e-5);
  EXPECT_EQ(SaveData::GetInt(save_keys::main_gohan_flug, 1), 0);
}

}  // namespace
