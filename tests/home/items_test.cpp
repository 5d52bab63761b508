// Food from the feeding menu and the shop's growth items and colour liquids.
#include "platform/engine/particle_system.h"
#include "tests/home/home_fixture.h"
#include "tests/support/full_disk.h"

namespace home_test {
namespace {

class ItemsTest : public HomeTest {
 protected:
  void Serve(int foodId) {
    std::vector<int> owned(40, 2);
    SaveData::SetList(save_keys::gohan_number, owned);
    SaveData::SetInt(save_keys::main_gohan_flug, 1);
    SaveData::SetInt(save_keys::main_gohan_id, foodId);
    SaveData::SetInt(save_keys::gohan_reflection, 0);
  }
  int Owned(int id) { return SaveData::GetList<int>(save_keys::gohan_number, {}).at(id); }
};

TEST_F(ItemsTest, FoodClampsTheMetersAndCapsStatsAndJewels) {
  RaiseFairy("うみあわっこ", 1);
  fairy.onaka = 0.9f;  // ほかほかまん: hunger +0.4, mood +0.15, fire +4
  fairy.status_list[0] = 997;
  Serve(10);
  OpenHome();
  Character c = Stored();
  EXPECT_FLOAT_EQ(c.onaka, 1.0f);
  EXPECT_FLOAT_EQ(c.gokigen, 0.65f);
  EXPECT_EQ(c.status_list[0], 999);
  EXPECT_NEAR(c.love, 0.1f, 1e-5);
  EXPECT_EQ(Owned(10), 1);
  EXPECT_FLOAT_EQ(Driver().Kyara->transform().position().x, 0.5f);

  RaiseFairy("うみあわっこ", 1);
  fairy.jewelry = 999;  // マグマルビー: a jewel
  Serve(15);
  OpenHome();
  EXPECT_EQ(Stored().jewelry, 999);
  EXPECT_EQ(Stored().status_list[0], 6);
}

// Numbers from an edited save at the int's ends: the sums that food makes are held, never wrapped round.
TEST_F(ItemsTest, FoodOnNumbersAtTheIntsEndsHoldsThemInsteadOfWrapping) {
  constexpr int kMax = 2147483647;
  constexpr int kMin = -kMax - 1;
  RaiseFairy("うみあわっこ", 1);
  fairy.status_list = {kMax, kMin, kMax, kMax, kMax, kMax};
  fairy.jewelry = kMax;
  Serve(15);  // マグマルビー: a jewel, fire +4
  std::vector<int> owned(40, 2);
  owned[15] = kMin;
  SaveData::SetList(save_keys::gohan_number, owned);
  OpenHome();
  EXPECT_TRUE(driver.Errors().empty());
  const Character c = Stored();
  EXPECT_EQ(c.status_list, (std::vector<int>{999, kMin, 999, 999, 999, 999}));
  EXPECT_EQ(c.jewelry, 999);
  EXPECT_EQ(Owned(15), kMin);
}

TEST_F(ItemsTest, FoodIsAppliedOnceAcrossAReloadOfTheScene) {
  RaiseFairy("うみあわっこ", 1);
  Serve(2);
  OpenHome();
  driver.LoadScene("MainScene");
  driver.Step(200);
  EXPECT_EQ(Owned(2), 1);
  EXPECT_NEAR(Stored().love, 0.1f, 1e-5);
  EXPECT_EQ(SaveData::GetInt(save_keys::gohan_reflection, 0), 1);
}

TEST_F(ItemsTest, TheFoodFallsIsEatenAndThenTheFairyIsFree) {
  RaiseFairy("うみあわっこ", 1);
  Serve(1);
  OpenHome();
  driver.Step(400);
  EXPECT_FALSE(Driver().gohan_reflection);
  EXPECT_FALSE(driver.Shown("gohan"));
  EXPECT_EQ(SaveData::GetInt(save_keys::main_gohan_flug, 1), 0);
}

// Two growth items pending: both apply in one visit. Each works once: leaving the home scene while the
// first falls and coming back neither adds the accelerator's minutes again nor shows it again. Minutes at
// the int's end from an edited save stay there.
TEST_F(ItemsTest, TwoGrowthItemsPendingApplyOnceInOneVisitOrAcrossALeave) {
  for (bool leaves : {false, true}) {
    SCOPED_TRACE(leaves ? "left while the accelerator falls" : "one visit");
    RaiseFairy("うみあわっこ", 1);
    fairy.evolution_value = 100;
    SaveData::SetInt(save_keys::sokusinzai_flug, 1);
    SaveData::SetInt(save_keys::teisizai_flug, 1);
    OpenHome();
    driver.Step(2);
    ASSERT_EQ(Stored().evolution_value, 700);
    ASSERT_TRUE(driver.Shown("gohan"));
    if (leaves) Driver().MoveScene("MainScene");
    driver.Step(400);
    EXPECT_EQ(Stored().evolution_value, 700);
    EXPECT_TRUE(Stored().use_teisizai);
    EXPECT_EQ(SaveData::GetInt(save_keys::sokusinzai_flug, 1), 0);
    EXPECT_EQ(SaveData::GetInt(save_keys::teisizai_flug, 1), 0);
    driver.LoadScene("MainScene");
    driver.Step(200);
    EXPECT_FALSE(driver.Shown("gohan"));
    SaveData::Unload();
    EXPECT_EQ(Stored().evolution_value, 700);
  }

  RaiseFairy("ゆめクリオーネ", 3);
  fairy.evolution_value = 2147483647;
  SaveData::SetInt(save_keys::sokusinzai_flug, 1);
  OpenHome();
  driver.Step(400);
  EXPECT_EQ(Stored().evolution_value, 2147483647);
  EXPECT_EQ(SaveData::GetInt(save_keys::sokusinzai_flug, 1), 0);
}

// On a full disk the items are applied once each, as on any disk: the scene keeps its changes for the
// next save, which writes them, and says the failure once in the log, not every frame.
TEST_F(ItemsTest, ItemsOnAFullDiskAreAppliedOnceAndWrittenByTheNextSave) {
  RaiseFairy("うみあわっこ", 1);
  fairy.evolution_value = 100;
  Serve(2);
  SaveData::SetInt(save_keys::sokusinzai_flug, 1);
  SaveData::Save();
  {
    testing_support::FullDisk full(0);
    OpenHome();
    driver.Step(600);
  }
  // One line, and no handler ended by the failure.
  EXPECT_EQ(driver.Logged("savedata.json"), 1) << testing::PrintToString(driver.Errors());
  EXPECT_EQ(Stored().evolution_value, 700);
  EXPECT_EQ(Owned(2), 1);
  EXPECT_EQ(SaveData::GetInt(save_keys::sokusinzai_flug, 1), 0);
  EXPECT_FALSE(Driver().non_touch);
  SaveData::Save();
  SaveData::Unload();
  EXPECT_EQ(Stored().evolution_value, 700);
  EXPECT_EQ(Owned(2), 1);
}

// The accelerator's sparkle ends while the evolution it caused is still running: the fairy stays busy,
// untouchable and in the scene until the sequence is over.
TEST_F(ItemsTest, AnEvolutionStartedByTheAcceleratorKeepsTheFairyBusyToTheEnd) {
  RaiseFairy("うみあわっこ", 1);
  fairy.evolution_value = 2500;
  SaveData::SetInt(save_keys::sokusinzai_flug, 1);
  OpenHome();
  MainCharacter& d = Driver();
  int frames = 0;
  while (Stored().fairy_growth == 1 && frames++ < 600)
    driver.Step();
  ASSERT_EQ(Stored().fairy_growth, 2) << "the accelerator's minutes start the evolution";
  auto* sparkle = d.Kyara->GetComponent<engine::ParticleSystem>();
  const float love = d.getCharacter.love;
  bool sparkleEnded = false;
  for (int frame = 0; frame < 5 * 60; ++frame) {  // the sequence takes about six seconds
    driver.Step();
    if (!sparkle->isPlaying()) sparkleEnded = true;
    ASSERT_TRUE(d.non_move_flug) << "frame " << frame;
  }
  EXPECT_TRUE(sparkleEnded);
  driver.TapWorld(d.Kyara->transform().position() + engine::Vector3{0, 0.4f, 0});
  EXPECT_FLOAT_EQ(d.getCharacter.love, love) << "a busy fairy ignores touch";
  driver.InvokeButton("gohan_b");
  EXPECT_EQ(driver.sceneName(), "MainScene");
  driver.StepSeconds(2);
  EXPECT_FALSE(d.non_move_flug) << "free once the sequence ends";
}

TEST_F(ItemsTest, ColourLiquidsRecolourTheFairyAndBleachMakesItPlain) {
  const struct {
    int id;
    const char* color;
    bool tinted;
  } cases[] = {{5, "赤", true}, {11, "", false}};
  for (const auto& c : cases) {
    RaiseFairy("うみあわっこ", 1);
    fairy.color = "青";
    SaveData::SetInt(save_keys::use_liquid, c.id);
    OpenHome();
    auto* particles = Driver().Kyara->GetComponent<engine::ParticleSystem>();
    const engine::Color before = particles->startColor;
    EXPECT_TRUE(Driver().non_touch);
    driver.Step(130);
    EXPECT_EQ(Stored().color, c.color) << c.id;
    EXPECT_EQ(SaveData::GetInt(save_keys::use_liquid, 1), 0);
    EXPECT_FALSE(Driver().non_touch);
    if (c.tinted) {
      EXPECT_EQ(particles->startColor, (engine::Color{1, 0.8f, 0.9f, 1}));
    } else {
      EXPECT_EQ(particles->startColor, before);
    }
  }
}

}  // namespace
}  // namespace home_test
