#include <climits>

#include "tests/collection/shop_fixture.h"
#include "tests/support/full_disk.h"

namespace shop_test {
namespace {

TEST_F(ShopTest, TheThirdVideoOfTheDayGrantsAStoneAndHidesTheOffer) {
  SaveData::SetInt(save_keys::rewardmovie_count, 2);
  SaveData::SetInt(save_keys::reward_get, 1);
  OpenShop();
  ASSERT_TRUE(driver.Shown("RewardAlert"));
  driver.ClickButton("RewardAlert");
  EXPECT_TRUE(driver.Shown("alert/movie"));
  EXPECT_EQ(driver.TextOf("movie/movie_t"), "動画を見て精晶石を一つ\n受け取りますか？");

  driver.ClickButton("movie/miru");
  EXPECT_EQ(video->loads, 1);
  EXPECT_EQ(video->shows, 1);
  EXPECT_EQ(video->lastAdUnit, Shop().AdUnitID);
  EXPECT_FALSE(Shop().AdUnitID.empty());
  EXPECT_TRUE(driver.Logged("AdRewarded!!!"));
  driver.Step();
  EXPECT_EQ(driver.TextOf("seisyouseki_w/seisyouseki"), "51");
  EXPECT_TRUE(driver.Shown("alert/tarinai"));
  EXPECT_FALSE(driver.Shown("alert/movie"));
  EXPECT_EQ(Message(), "獲得したよ！");
  EXPECT_FALSE(driver.Shown("RewardAlert"));
  EXPECT_EQ(SavedInt(save_keys::seisyouseki), 51);
  EXPECT_EQ(SaveData::GetInt(save_keys::rewardmovie_count, 0), 3);
  EXPECT_EQ(SaveData::GetInt(save_keys::reward_get, -1), 0);
}

// The stone was earned: it stays when the file cannot take it, the announcement says it is not saved,
// and the next save writes it.
TEST_F(ShopTest, AStoneTheFileDoesNotTakeIsKeptAndTheAnnouncementSaysSo) {
  OpenShop();
  driver.ClickButton("RewardAlert");
  {
    testing_support::FullDisk full(0);
    driver.ClickButton("movie/miru");
    driver.Step(3);
  }
  EXPECT_EQ(Message(), "獲得したよ！\n保存できませんでした");
  EXPECT_EQ(driver.TextOf("seisyouseki_w/seisyouseki"), "51");
  EXPECT_EQ(driver.Logged("savedata.json"), 1);  // announced once, not every frame
  SaveData::Save();
  EXPECT_EQ(SavedInt(save_keys::seisyouseki), 51);
}

TEST_F(ShopTest, WithTheStandInThatHasNoVideosTheOfferGrantsNothing) {
  services::Install(services::Services{});
  SaveData::SetInt(save_keys::reward_get, 1);
  OpenShop();
  driver.ClickButton("RewardAlert");
  driver.ClickButton("movie/miru");
  driver.Step();
  EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, -1), 50);
  EXPECT_TRUE(driver.Logged("AdLoadFailed"));
  EXPECT_TRUE(driver.Shown("RewardAlert"));
}

// A count an edited save holds is read as the videos watched today, 0 to 3: it never offers more than the
// day's three, and at the int's ends it neither wraps round nor offers a video it should not.
TEST_F(ShopTest, AStoredVideoCountNeverOffersMoreThanTheDaysThree) {
  const struct {
    int stored, videos;
  } cases[] = {{0, 3}, {2, 1}, {3, 0}, {-5, 3}, {INT_MIN, 3}, {100, 0}, {INT_MAX, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    SaveData::SetInt(save_keys::rewardmovie_count, c.stored);
    SaveData::SetInt(save_keys::seisyouseki, 50);
    OpenShop();
    int watched = 0;
    for (; watched < 10 && driver.Shown("RewardAlert"); ++watched) {
      driver.ClickButton("RewardAlert");
      driver.ClickButton("movie/miru");
      driver.Step();
      driver.ClickButton("tarinai/tojiru");
    }
    EXPECT_EQ(watched, c.videos);
    EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), 50 + c.videos);
    if (c.videos > 0) {
      EXPECT_EQ(SaveData::GetInt(save_keys::rewardmovie_count, 0), 3);
    }
  }
}

TEST_F(ShopTest, NoOfferOnceThreeVideosWereWatchedToday) {
  SaveData::SetInt(save_keys::rewardmovie_count, 3);
  OpenShop();
  driver.Step(10);
  EXPECT_FALSE(driver.Shown("RewardAlert"));
}

TEST_F(ShopTest, AFailedOrUnfinishedVideoGrantsNothing) {
  for (auto outcome : {testing_support::ScriptedRewardedVideo::Outcome::FailToLoad,
                       testing_support::ScriptedRewardedVideo::Outcome::CloseEarly}) {
    video->next = outcome;
    OpenShop();
    driver.ClickButton("RewardAlert");
    driver.ClickButton("movie/miru");
    driver.Step(3);
    EXPECT_TRUE(driver.Shown("alert/movie"));  // the offer stays open for the player to close
    EXPECT_EQ(driver.TextOf("seisyouseki_w/seisyouseki"), "50");
    EXPECT_EQ(SaveData::GetInt(save_keys::rewardmovie_count, 0), 0);
  }
  EXPECT_TRUE(driver.Logged("AdLoadFailed"));
  EXPECT_TRUE(driver.Logged("AdClosed"));
}

// Visits leave no handlers behind: one video after several visits grants exactly one stone.
TEST_F(ShopTest, AfterSeveralVisitsOneVideoGrantsOneStone) {
  OpenShop();
  driver.ClickButton("modoru");
  driver.StepSeconds(0.2f);
  ASSERT_EQ(driver.sceneName(), "MainScene");
  EXPECT_FALSE(video->HasHandlers());
  OpenShop();
  OpenShop();
  driver.ClickButton("RewardAlert");
  driver.ClickButton("movie/miru");
  driver.Step();
  EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), 51);
  EXPECT_EQ(SaveData::GetInt(save_keys::rewardmovie_count, 0), 1);
}

TEST_F(ShopTest, AtTheStoneBoundARewardCountsButIsNotAnnounced) {
  SaveData::SetInt(save_keys::seisyouseki, 999999);
  OpenShop();
  driver.ClickButton("RewardAlert");
  driver.ClickButton("movie/miru");
  driver.Step(2);
  EXPECT_EQ(SaveData::GetInt(save_keys::rewardmovie_count, 0), 1);
  EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), 999999);
  EXPECT_FALSE(driver.Shown("alert/tarinai"));
  EXPECT_EQ(SavedInt(save_keys::rewardmovie_count), -1);  // reaches the file with the next save
}

}  // namespace
}  // namespace shop_test
