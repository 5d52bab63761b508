// The home frame step: hatching behind the reward panel, naming, busy frames, the walk, quitting and the
// hand-over of reminders when the app leaves the foreground.
#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/random.h"
#include "scenekit/world_layout.h"
#include "tests/home/home_fixture.h"
#include "tests/support/full_disk.h"

namespace home_test {
namespace {

class HomeFrameTest : public HomeTest {};

TEST_F(HomeFrameTest, TheRewardPanelHoldsTheEggUntilClosedThenItHatchesAndIsNamed) {
  RaiseFairy("ぴよぴよたまご", 0, "ぴよぴよたまご");
  SaveData::SetInt(save_keys::reward_time, 0);
  SaveData::SetInt(save_keys::startstart, 0);
  OpenHome();
  ASSERT_TRUE(driver.Shown("RewardGet"));
  driver.StepSeconds(8);
  EXPECT_EQ(Stored().fairy_growth, 0);

  driver.InvokeButton("RewardGet/tojiru");
  driver.StepSeconds(6);  // a few egg loops, the hatch, then the naming window 2.5 s later
  const Character hatched = Stored();
  EXPECT_EQ(hatched.fairy_growth, 1);
  EXPECT_EQ(hatched.now_species, "ぴよたま");
  EXPECT_EQ(SaveData::GetList<int>(save_keys::zukan_list, {}).at(25), 1);
  ASSERT_TRUE(driver.Shown("Fname_o"));
  EXPECT_TRUE(Driver().non_move_flug);

  driver.TypeInto("Fname_o/フェアリーのなまえ", "ぴよすけ");
  driver.InvokeButton("Fname_o/kettei");
  EXPECT_EQ(Stored().name, "ぴよすけ");
  EXPECT_FALSE(driver.Shown("Fname_o"));
  EXPECT_TRUE(driver.Shown("StartInfo"));
  EXPECT_EQ(SaveData::GetInt(save_keys::startstart, 0), 1);
  driver.StepSeconds(1.6f);
  EXPECT_FALSE(Driver().non_move_flug);
}

// The game ends between the hatch and the naming (before the window opened, or while it is open): the next
// start brings the naming window back, once the day's reward panel is closed, and the naming then does what
// it does after a hatch. The hatched fairy keeps everything else.
TEST_F(HomeFrameTest, AFairyLeftUnnamedByTheEndOfTheGameIsNamedAtTheNextStart) {
  const struct {
    const char* when;
    float secondsAfterHatch;
  } cases[] = {{"before the window opened", 0.5f}, {"with the window open", 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    RaiseFairy("ぴよぴよたまご", 0, "ぴよぴよたまご").name = "";
    fairy.status_list = {3, 1, 4, 1, 5, 9};
    fairy.love = 12;
    SaveData::SetInt(save_keys::startstart, 0);
    OpenHome();
    for (int i = 0; i < 1200 && Stored().fairy_growth == 0; ++i)
      driver.Step();
    ASSERT_EQ(Stored().fairy_growth, 1);
    driver.StepSeconds(c.secondsAfterHatch);
    const Character hatched = Stored();
    EXPECT_EQ(hatched.name, "");

    SaveData::Unload();  // the game ends: what is on disk is what the next start reads
    SaveData::SetInt(save_keys::reward_time, 0);  // on another day
    driver.LoadScene("MainScene");
    ASSERT_TRUE(driver.Shown("RewardGet"));
    EXPECT_FALSE(driver.Shown("Fname_o"));
    driver.InvokeButton("RewardGet/tojiru");
    driver.Step();
    ASSERT_TRUE(driver.Shown("Fname_o"));
    EXPECT_TRUE(Driver().non_move_flug);
    driver.TypeInto("Fname_o/フェアリーのなまえ", "ぴよすけ");
    driver.InvokeButton("Fname_o/kettei");
    EXPECT_TRUE(driver.Shown("StartInfo"));
    EXPECT_EQ(SaveData::GetInt(save_keys::startstart, 0), 1);

    SaveData::Unload();
    const Character named = Stored();
    EXPECT_EQ(named.name, "ぴよすけ");
    EXPECT_EQ(named.now_species, hatched.now_species);
    EXPECT_EQ(named.fairy_growth, 1);
    EXPECT_EQ(named.status_list, hatched.status_list);
    EXPECT_FLOAT_EQ(named.love, hatched.love);

    driver.LoadScene("MainScene");  // named: the window stays closed
    driver.StepSeconds(3);
    EXPECT_FALSE(driver.Shown("Fname_o"));
    SaveData::Unload();
    std::filesystem::remove(SaveFile());
  }
}

TEST_F(HomeFrameTest, ANameTheFileDoesNotTakeKeepsTheWindowOpenAndTheOldName) {
  RaiseFairy("ぴよたま", 1, "ぴよぴよたまご");
  OpenHome();
  Driver().Display_nameW();
  driver.TypeInto("Fname_o/フェアリーのなまえ", "ぴよすけ");
  {
    testing_support::FullDisk full(0);
    driver.InvokeButton("Fname_o/kettei");
  }
  EXPECT_TRUE(driver.Shown("Fname_o"));
  EXPECT_EQ(driver.TextOf("Fname_o/midasi"), "保存できませんでした");
  EXPECT_EQ(Stored().name, "ぷにちゃん");
  EXPECT_EQ(Driver().getCharacter.name, "ぷにちゃん");
  driver.InvokeButton("Fname_o/kettei");
  EXPECT_FALSE(driver.Shown("Fname_o"));
  SaveData::Unload();
  EXPECT_EQ(Stored().name, "ぴよすけ");
}

// The white flash of the hatch covers the whole screen; once it has faded it must leave nothing to draw,
// or every later frame of the scene redraws the whole screen under it.
TEST_F(HomeFrameTest, TheHatchFlashFadesOutAndLeavesNothingToDraw) {
  RaiseFairy("ぴよぴよたまご", 0, "ぴよぴよたまご");
  OpenHome();
  auto flashDrawn = [this] {
    const auto& drawn = driver.DrawCommands();
    return std::any_of(drawn.begin(), drawn.end(), [](const auto& c) { return c.objectName == "flash"; });
  };
  for (int i = 0; i < 600 && Stored().fairy_growth == 0; ++i)
    driver.Step();
  ASSERT_EQ(Stored().fairy_growth, 1);
  driver.Step();
  EXPECT_TRUE(flashDrawn());

  driver.StepSeconds(10);
  const auto* flash = engine::GameObject::FindOrThrow("flash").GetComponent<engine::Image>();
  EXPECT_EQ(flash->color.a, 0);
  EXPECT_FALSE(flashDrawn());
}

TEST_F(HomeFrameTest, ABusyFairyAppliesNoDecay) {
  RaiseFairy("うみあわっこ", 1);
  OpenHome();
  Driver().non_move_flug = true;
  driver.AdvanceClock(10 * 60);
  driver.Step(30);
  EXPECT_FLOAT_EQ(Driver().getCharacter.onaka, 0.5f);
  Driver().non_move_flug = false;
  driver.StepSeconds(12);  // the idle frames of a standing or walking phase
  EXPECT_NEAR(Driver().getCharacter.onaka, 0.48f, 1e-4);
}

TEST_F(HomeFrameTest, AStandingFairyPastTheLeftEdgeTurnsRightAndSteps) {
  RaiseFairy("うみあわっこ", 1);
  OpenHome();
  MainCharacter& d = Driver();
  engine::Transform& t = d.Kyara->transform();
  d.anim->SetBool("move", false);
  d.anim->SetBool("turn", false);
  t.SetPosition({-1.5f, t.position().y, 0});
  d.move_count = 0;
  driver.Step();
  EXPECT_TRUE(d.anim->GetBool("move"));
  EXPECT_TRUE(d.anim->GetBool("turn"));
  EXPECT_FLOAT_EQ(t.position().x, -2.5f);
  EXPECT_FLOAT_EQ(t.localScale().x, -world_layout::kRigScale);
  driver.Step(10);
  EXPECT_NEAR(t.position().x, -2.4f, 1e-3);
}

TEST_F(HomeFrameTest, TheBackKeyAsksBeforeQuitting) {
  RaiseFairy("うみあわっこ", 1);
  OpenHome();
  Driver().non_move_flug = true;  // also while busy
  dialog->answer = false;
  driver.PressBack();
  ASSERT_EQ(dialog->asked.size(), 1u);
  EXPECT_EQ(dialog->asked[0], "アプリを終了しますか？");
  EXPECT_FALSE(driver.engine().quitRequested());
  dialog->answer = true;
  driver.PressBack();
  EXPECT_TRUE(driver.engine().quitRequested());
}

// A minute of frames: in every half of it the fairy walks, talks and loses hunger and mood, and over the
// minute it turns round. The phases are paced by the motion's state time, which restarts with each phase.
TEST_F(HomeFrameTest, TheFairyKeepsLivingForAMinute) {
  engine::Random::InitState(14);
  RaiseFairy("うみあわっこ", 1);
  SaveData::SetFloat(save_keys::serifu_fre, 10);  // every idle-talk attempt speaks
  OpenHome();
  MainCharacter& d = Driver();
  engine::Transform& t = d.Kyara->transform();
  int turns = 0;
  for (int half = 0; half < 2; ++half) {
    SCOPED_TRACE("half " + std::to_string(half));
    driver.AdvanceClock(3 * 60);  // real minutes pass while the scene is open
    const float onaka = d.getCharacter.onaka, gokigen = d.getCharacter.gokigen;
    float minX = t.position().x, maxX = minX;
    int lines = 0;
    float scale = t.localScale().x;
    int count = d.speak_count;
    for (int frame = 0; frame < 30 * 60; ++frame) {
      driver.Step();
      minX = std::min(minX, t.position().x);
      maxX = std::max(maxX, t.position().x);
      if (d.speak_count > count) ++lines;
      count = d.speak_count;
      if (t.localScale().x != scale) ++turns;
      scale = t.localScale().x;
    }
    EXPECT_GT(maxX - minX, 0.3f) << "walked";
    EXPECT_GE(lines, 3) << "talked";
    EXPECT_LT(d.getCharacter.onaka, onaka - 0.005f) << "got hungry";
    EXPECT_LT(d.getCharacter.gokigen, gokigen - 0.005f) << "got bored";
  }
  EXPECT_GE(turns, 1);
  EXPECT_TRUE(driver.Errors().empty());
}

TEST_F(HomeFrameTest, OnlyTheHomeSceneHandsTheRemindersOver) {
  driver.LoadScene("TitleScene");
  driver.Pause(true);
  driver.Pause(false);
  EXPECT_EQ(notifications->scheduled, 0);

  RaiseFairy("うみあわっこ", 1);
  OpenHome();
  driver.TapWorld(engine::GameObject::FindOrThrow("kyara").transform().position() +
                  engine::Vector3{0, 0.4f, 0});
  driver.Pause(true);
  EXPECT_GT(notifications->scheduled, 0);
}

}  // namespace
}  // namespace home_test
