// Home scene set-up, the real-time decay and the daily rewards.
#include <algorithm>

#include "platform/engine/text.h"
#include "tests/home/home_fixture.h"

namespace home_test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class HomeSetupTest : public HomeTest {
 protected:
  // Stamps that many seconds before now.
  void StampsAgo(double secondsAgo) {
    const auto then = driver.clock().UtcNow() - std::chrono::duration_cast<engine::TimePoint::duration>(
                                                    std::chrono::duration<double>(secondsAgo));
    for (const char* key :
         {save_keys::onaka_time, save_keys::gokigen_time, save_keys::evolution_time, save_keys::care_time}) {
      SaveData::SetString(key, engine::Clock::FormatIso8601(then));
    }
  }
};

TEST_F(HomeSetupTest, EmptyStampsStartNowAndNothingDecays) {
  RaiseFairy("うみあわっこ", 1);
  for (const char* key : {save_keys::onaka_time, save_keys::gokigen_time, save_keys::evolution_time,
                          save_keys::care_time, save_keys::tanken_time}) {
    SaveData::SetString(key, "");
  }
  OpenHome();
  SaveData::Unload();
  for (const char* key : {save_keys::onaka_time, save_keys::gokigen_time, save_keys::evolution_time,
                          save_keys::care_time, save_keys::tanken_time}) {
    EXPECT_EQ(SaveData::GetString(key, ""), Now()) << key;
  }
  EXPECT_FLOAT_EQ(Stored().onaka, 0.5f);
  EXPECT_EQ(Stored().care_days, 0);
}

TEST_F(HomeSetupTest, TenHoursAwayEmptyBothMetersAndCostLove) {
  RaiseFairy("うみあわっこ", 1);
  fairy.onaka = 1.0f;
  fairy.gokigen = 1.0f;
  StampsAgo(10 * 3600);
  OpenHome();
  const Character c = Stored();
  EXPECT_FLOAT_EQ(c.onaka, 0.0f);
  EXPECT_FLOAT_EQ(c.gokigen, 0.0f);
  EXPECT_NEAR(c.love, -4.4f, 1e-4);  // (1.2 - 1.0) x 11 for each meter
  EXPECT_EQ(c.evolution_value, 600);
  EXPECT_EQ(c.care_days, 600);
  EXPECT_FLOAT_EQ(engine::GameObject::FindOrThrow("onaka").GetComponent<engine::Image>()->fillAmount, 0.0f);
}

TEST_F(HomeSetupTest, FiftyNineSecondsChangeAndSaveNothing) {
  RaiseFairy("うみあわっこ", 1);
  StampsAgo(59);
  SaveData::SetClass(save_keys::fairy(0), fairy);
  SaveData::Save();
  const auto before = std::filesystem::last_write_time(SaveFile());
  const std::string stamp = SaveData::GetString(save_keys::onaka_time, "");
  driver.LoadScene("MainScene");
  EXPECT_EQ(std::filesystem::last_write_time(SaveFile()), before);
  EXPECT_EQ(SaveData::GetString(save_keys::onaka_time, ""), stamp);
  EXPECT_FLOAT_EQ(Driver().getCharacter.onaka, 0.5f);
}

TEST_F(HomeSetupTest, TheFinalStageGathersNoGrowthMinutesButCareMinutes) {
  RaiseFairy("ゆめクリオーネ", 3);
  fairy.evolution_value = 100;
  StampsAgo(30 * 60);
  OpenHome();
  EXPECT_EQ(Stored().evolution_value, 100);
  EXPECT_EQ(Stored().care_days, 30);
  EXPECT_EQ(Stored().fairy_growth, 3);
}

TEST_F(HomeSetupTest, TheGrowthStopperHoldsTheMinutesWhileTheStampMoves) {
  RaiseFairy("うみあわっこ", 1);
  fairy.use_teisizai = true;
  fairy.evolution_value = 10;
  StampsAgo(120 * 60);
  OpenHome();
  EXPECT_EQ(Stored().evolution_value, 10);
  EXPECT_EQ(SaveData::GetString(save_keys::evolution_time, ""), Now());
}

TEST_F(HomeSetupTest, TheDailyStoneThenTheOneTimeGiftThenNothing) {
  RaiseFairy("うみあわっこ", 1);
  SaveData::SetInt(save_keys::reward_time, 0);
  SaveData::SetInt(save_keys::specialget_count, 0);
  SaveData::SetInt(save_keys::seisyouseki, 0);
  SaveData::SetInt(save_keys::rewardmovie_count, 3);
  OpenHome();
  EXPECT_TRUE(Active("RewardGet"));
  EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), 1);
  EXPECT_EQ(SaveData::GetInt(save_keys::reward_time, 0), Today());
  EXPECT_EQ(SaveData::GetInt(save_keys::rewardmovie_count, -1), 0);

  driver.LoadScene("MainScene");
  EXPECT_TRUE(Active("RewardGet"));
  EXPECT_TRUE(driver.Drew("一定期間動画広告が表示されなかったお詫びです"));
  EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), 21);

  driver.LoadScene("MainScene");
  EXPECT_FALSE(Active("RewardGet"));
  EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), 21);
}

TEST_F(HomeSetupTest, TheCalendarDecidesTheDailyStone) {
  const struct {
    const char* now;
    int stored;
    bool rewarded;
  } cases[] = {
      {"2027-01-01T08:00:00Z", 20261231, true},   // the turn of the year
      {"2026-12-25T08:00:00Z", 20261226, false},  // the clock set back a day
      {"2026-12-26T23:59:00Z", 20261226, false},
  };
  for (const auto& c : cases) {
    driver.clock().Set(*engine::Clock::ParseIso8601(c.now));
    RaiseFairy("うみあわっこ", 1);
    SaveData::SetInt(save_keys::reward_time, c.stored);
    SaveData::SetInt(save_keys::seisyouseki, 0);
    OpenHome();
    EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), c.rewarded ? 1 : 0) << c.now;
    EXPECT_EQ(Active("RewardGet"), c.rewarded) << c.now;
  }
}

TEST_F(HomeSetupTest, WelcomeBackIsKeptForTheEggAndSpentOnAHatchedFairy) {
  RaiseFairy("うみあわたまご", 0);
  SaveData::SetInt(save_keys::okaeri, 1);
  OpenHome();
  EXPECT_EQ(SaveData::GetInt(save_keys::okaeri, 0), 1);

  RaiseFairy("うみあわっこ", 1);
  SaveData::SetInt(save_keys::okaeri, 1);
  SaveData::SetInt(save_keys::tanken_flug, 1);  // away: no line, but spent all the same
  OpenHome();
  EXPECT_EQ(SaveData::GetInt(save_keys::okaeri, 1), 0);
}

TEST_F(HomeSetupTest, AnUnreadableStampRestartsFromNowWithOneLogLine) {
  // Malformed, and outside the years the clock holds (far future, far past, a negative year).
  for (const char* stamp : {"26/12/2026 3:00:00", "9999-12-31T23:59:59Z", "1000-01-01T00:00:00Z",
                            "2300-01-01T00:00:00Z", "-001-01-01T00:00:00Z"}) {
    SCOPED_TRACE(stamp);
    RaiseFairy("うみあわっこ", 1);
    for (const char* key :
         {save_keys::onaka_time, save_keys::gokigen_time, save_keys::evolution_time, save_keys::care_time}) {
      SaveData::SetString(key, stamp);
    }
    driver.ClearLog();
    OpenHome();
    for (const char* key :
         {save_keys::onaka_time, save_keys::gokigen_time, save_keys::evolution_time, save_keys::care_time}) {
      EXPECT_EQ(SaveData::GetString(key, ""), Now()) << key;
      EXPECT_EQ(std::count_if(driver.LogLines().begin(), driver.LogLines().end(),
                              [key](const std::string& line) {
                                return line.find(std::string("\"") + key + "\"") != std::string::npos;
                              }),
                1)
          << key;
    }
    const Character c = Stored();
    EXPECT_FLOAT_EQ(c.onaka, 0.5f);
    EXPECT_FLOAT_EQ(c.gokigen, 0.5f);
    EXPECT_FLOAT_EQ(c.love, 0.0f);
    EXPECT_EQ(c.care_days, 0);
    EXPECT_EQ(c.evolution_value, 0);
    EXPECT_EQ(c.fairy_growth, 1);
  }
}

TEST_F(HomeSetupTest, CenturiesAwayAreCountedAndTheTimersGoOn) {
  RaiseFairy("ゆめクリオーネ", 3);
  for (const char* key :
       {save_keys::onaka_time, save_keys::gokigen_time, save_keys::evolution_time, save_keys::care_time}) {
    SaveData::SetString(key, "1700-01-01T00:00:00Z");
  }
  OpenHome();
  using namespace std::chrono;
  const auto away = duration_cast<minutes>(sys_days{year{2026} / December / 26} + hours{3} -
                                           sys_days{year{1700} / January / 1});
  EXPECT_EQ(Stored().care_days, away.count());
  EXPECT_FLOAT_EQ(Stored().onaka, 0.0f);
  EXPECT_EQ(SaveData::GetString(save_keys::care_time, ""), Now());
  driver.AdvanceClock(120);
  Driver().Decrease_States();
  EXPECT_EQ(Stored().care_days, away.count() + 2);
}

}  // namespace
}  // namespace home_test
