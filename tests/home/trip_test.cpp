// The exploration: departure, walk-out, countdown, return and loot.
#include <numeric>
#include "collection/scenes.h"

#include "collection/tanken_start.h"
#include "home/home_world.h"
#include "model/tanken_list.h"
#include "platform/engine/text.h"
#include "platform/engine/text_mesh.h"
#include "tests/home/home_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/store_contents.h"

namespace home_test {
namespace {

class TripTest : public HomeTest {
 protected:
  TripTest() { collection_scenes::Register(); }

  int Foods() {
    std::vector<int> owned = SaveData::GetList<int>(save_keys::gohan_number, {});
    return std::accumulate(owned.begin(), owned.end(), 0);
  }
  // The fairy away on a trip that left secondsAgo before now.
  void Away(int length, double secondsAgo, const char* place = "海") {
    RaiseFairy("うみあわっこ", 1);
    SaveData::SetInt(save_keys::tanken_flug, 1);
    SaveData::SetInt(save_keys::tanken_time_v, length);
    SaveData::SetString(save_keys::tanken_place, place);
    SaveData::SetString(
        save_keys::tanken_time,
        engine::Clock::FormatIso8601(driver.clock().UtcNow() -
                                     std::chrono::seconds(static_cast<long long>(secondsAgo))));
    SaveData::SetInt(save_keys::coin, 1000);
  }
  std::string Countdown() {
    return engine::GameObject::FindOrThrow("tankentyu/tankentime").GetComponent<engine::Text>()->text;
  }
  // Frames until the loot panel opens (walk back in, the line, the loot), at most a minute of frames.
  void StepUntilLoot() {
    for (int i = 0; i < 3600 && !driver.Shown("tanken_a"); ++i)
      driver.Step();
  }
};

TEST_F(TripTest, TheLastPlaceChosenIsTheOneTheDepartureWrites) {
  driver.LoadScene("TankenScene");
  TankenStart& start = *engine::GameObject::FindOrThrow("TankenStart").GetComponent<TankenStart>();
  start.Sentaku_Place("火山");
  start.Sentaku_Place("海");
  auto* title = engine::GameObject::FindOrThrow("alert/sentaku_place_t").GetComponent<engine::TextMesh>();
  EXPECT_EQ(title->text, "キラキラ海岸");
  EXPECT_EQ(title->color, (engine::Color{0.5f, 0.5f, 1, 1}));
  start.Sentaku_Place("宇宙");  // unknown: empty title, colour kept
  EXPECT_EQ(title->text, "");
  EXPECT_EQ(title->color, (engine::Color{0.5f, 0.5f, 1, 1}));
  start.Sentaku_Place("海");
  start.Shuppatu(15);
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  SaveData::Unload();
  EXPECT_EQ(SaveData::GetString(save_keys::tanken_place, ""), "海");
  EXPECT_EQ(SaveData::GetString(save_keys::tanken_time, ""), Now());
  EXPECT_EQ(SaveData::GetInt(save_keys::tanken_time_v, 0), 15);
}

TEST_F(TripTest, ADepartureTheFileDoesNotTakeStartsNoTripAndSaysSo) {
  driver.LoadScene("TankenScene");
  TankenStart& start = *engine::GameObject::FindOrThrow("TankenStart").GetComponent<TankenStart>();
  SaveData::Save();
  const auto before = testing_support::StoreContents();
  start.Sentaku_Place("海");
  {
    testing_support::FullDisk full(0);
    start.Shuppatu(15);
    driver.Step();
  }
  EXPECT_EQ(driver.sceneName(), "TankenScene");
  EXPECT_TRUE(driver.Shown("alert"));
  EXPECT_EQ(engine::GameObject::FindOrThrow("alert/sentaku_place_t").GetComponent<engine::TextMesh>()->text,
            "保存できませんでした");
  EXPECT_EQ(SaveData::GetInt(save_keys::tanken_start_flug, 0), 0);
  EXPECT_EQ(testing_support::SavedContents(), before);
  start.Sentaku_Place("海");
  start.Shuppatu(15);
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
}

// The way out goes a moment after its press: what is pressed in that moment neither opens the panel nor
// starts a trip.
TEST_F(TripTest, NothingPressedAfterTheWayOutStartsATrip) {
  SaveData::SetString(save_keys::tanken_place, "森");
  SaveData::Save();
  driver.SetFrameTime(0.01f);
  driver.LoadScene("TankenScene");
  driver.StepSeconds(0.2f);
  driver.PressAt(driver.ScreenPointOf("modoru"));
  driver.ClickButton("place_海");
  EXPECT_FALSE(driver.Shown("alert"));
  TankenStart& start = *engine::GameObject::FindOrThrow("TankenStart").GetComponent<TankenStart>();
  start.Shuppatu(trip::kShort);  // as the panel's button would, had the panel been open
  EXPECT_EQ(driver.sceneName(), "TankenScene");
  driver.StepSeconds(0.2f);
  EXPECT_EQ(driver.sceneName(), "MainScene");
  SaveData::Unload();
  EXPECT_EQ(SaveData::GetString(save_keys::tanken_place, ""), "森");
  for (const char* trip :
       {save_keys::tanken_start_flug, save_keys::tanken_starting_flug, save_keys::tanken_flug})
    EXPECT_EQ(SaveData::GetInt(trip, 0), 0) << trip;
}

// The panel's buttons lie over place buttons. A double tap on a place, or on the panel's "やめる", has its
// second press land on what the first one showed or uncovered: it neither departs, nor closes the panel,
// nor opens it again. A moment later the buttons act.
TEST_F(TripTest, TheSecondPressOfADoubleTapActsOnNothingTheFirstShowedOrUncovered) {
  const struct {
    const char* what;
    bool panelOpen;  // the first press is on the open panel's "やめる"
    engine::Vector2 at;
    const char* over;  // the panel's button (or the place) the two presses also lie on
    bool shownAfter;
  } cases[] = {
      {"a place over 60分", false, {1.1f, -1.1f}, "shuppatu60", true},
      {"a place over 15分", false, {-1.1f, -1.1f}, "shuppatu15", true},
      {"a place over やめる", false, {0, -2.2f}, "yameru", true},
      {"やめる over a place", true, {0, -1.8f}, "place_街", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    driver.LoadScene("TankenScene");
    driver.StepSeconds(0.3f);
    TankenStart& start = *engine::GameObject::FindOrThrow("TankenStart").GetComponent<TankenStart>();
    if (c.panelOpen) {
      start.Sentaku_Place("海");
      driver.StepSeconds(0.3f);
    }
    engine::GameObject* over = c.panelOpen ? &engine::GameObject::FindOrThrow(c.over)
                                           : start.alert_o->transform().Find(c.over)->gameObject();
    auto* under = over->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(under && under->OverlapPoint(c.at)) << "the layout moved: the point no longer lies on both";
    driver.TapWorld(c.at);
    driver.TapWorld(c.at);
    driver.Step();
    EXPECT_EQ(driver.sceneName(), "TankenScene");
    EXPECT_EQ(driver.Shown("alert"), c.shownAfter);
    EXPECT_EQ(SaveData::GetInt(save_keys::tanken_start_flug, 0), 0);
  }
  driver.StepSeconds(0.2f);
  driver.ClickButton("place_海");
  driver.StepSeconds(0.2f);
  driver.ClickButton("alert/shuppatu15");
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
}

TEST_F(TripTest, AZeroMinuteTripWalksOutComesBackAndBringsALittle) {
  RaiseFairy("うみあわっこ", 1);
  SaveData::SetInt(save_keys::tanken_start_flug, 1);
  SaveData::SetInt(save_keys::tanken_time_v, 0);
  SaveData::SetString(save_keys::tanken_place, "森");
  SaveData::SetInt(save_keys::coin, 1000);
  const int foods = Foods();
  OpenHome();
  EXPECT_EQ(SaveData::GetInt(save_keys::tanken_starting_flug, 0), 1);
  StepUntilLoot();
  ASSERT_TRUE(driver.Shown("tanken_a"));
  const int coins = SaveData::GetInt(save_keys::coin, 0) - 1000;
  EXPECT_GE(coins, 10);
  EXPECT_LE(coins, 99);
  EXPECT_LE(Foods() - foods, 3);
  EXPECT_EQ(engine::GameObject::FindOrThrow("Contentinn").transform().childCount(), Foods() - foods);
  EXPECT_EQ(SaveData::GetInt(save_keys::tanken_flug, 1), 0);
  EXPECT_EQ(Driver().getCharacter.odekake, 1);
}

TEST_F(TripTest, TheMegaphoneCallsALongTripBackWithItsFullYield) {
  Away(60, 0);
  const int foods = Foods();
  OpenHome();
  EXPECT_TRUE(driver.Shown("tankentyu"));
  EXPECT_FLOAT_EQ(Driver().Kyara->transform().position().x, home_world::kAwayX);
  driver.AdvanceClock(5 * 60);
  SaveData::SetInt(save_keys::megahon_flug, 1);
  StepUntilLoot();
  const int coins = SaveData::GetInt(save_keys::coin, 0) - 1000;
  EXPECT_GE(coins, 100);
  EXPECT_LE(coins, 499);
  EXPECT_GE(Foods() - foods, 6);
  EXPECT_LE(Foods() - foods, 12);
  EXPECT_EQ(SaveData::GetInt(save_keys::megahon_flug, 1), 0);
  EXPECT_TRUE(driver.Drew(std::to_string(coins)));
}

TEST_F(TripTest, AnUnknownLengthBringsOnlyTheOuting) {
  Away(30, 31 * 60);
  const int foods = Foods();
  OpenHome();
  StepUntilLoot();
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 1000);
  EXPECT_EQ(Foods(), foods);
  EXPECT_EQ(Driver().getCharacter.odekake, 1);
}

TEST_F(TripTest, TheCountdownShowsMinutesAndSecondsLeft) {
  Away(60, 45 * 60 + 30);
  OpenHome();
  EXPECT_EQ(Countdown(), "帰還まであと14分30秒");
  driver.AdvanceClock(14 * 60 - 10);
  driver.Step();
  EXPECT_EQ(Countdown(), "帰還まであと0分40秒");
}

// Also coins and outings an edited save left at the int's end: they stay at their bounds instead of
// wrapping round.
TEST_F(TripTest, CoinsStopAtTheCap) {
  for (int n : {999990, 2147483647}) {
    SCOPED_TRACE(n);
    Away(15, 16 * 60);
    SaveData::SetInt(save_keys::coin, n);
    fairy.odekake = n;
    OpenHome();
    StepUntilLoot();
    EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 999999);
    EXPECT_EQ(Driver().getCharacter.odekake, n == 999990 ? n + 1 : n);
  }
}

TEST_F(TripTest, ATripThatEndedWhileClosedComesBackFromTheRight) {
  Away(15, 2 * 3600);
  OpenHome();
  driver.Step();
  EXPECT_FLOAT_EQ(Driver().Kyara->transform().position().x, 3.0f - 0.1f);
  EXPECT_FALSE(driver.Shown("tankentyu"));
}

TEST_F(TripTest, AWalkOutCutShortIsATripAtOnce) {
  RaiseFairy("うみあわっこ", 1);
  SaveData::SetInt(save_keys::tanken_starting_flug, 1);
  SaveData::SetInt(save_keys::tanken_time_v, 60);
  OpenHome();
  EXPECT_EQ(SaveData::GetInt(save_keys::tanken_flug, 0), 1);
  EXPECT_EQ(SaveData::GetInt(save_keys::tanken_starting_flug, 1), 0);
  EXPECT_TRUE(driver.Shown("tankentyu"));
}

// Trip records an edited save left damaged: the trip still ends and the coins still come home; a food
// stock or a newest-first list that cannot be read is left as stored, counts at the int's end stay there,
// and a length beyond any trip the departure offers lasts as long as the longest one.
TEST_F(TripTest, DamagedTripRecordsNeverKeepTheFairyAwayOrWrapACount) {
  const std::string full = [] {
    std::string text = "{\"target\":[2147483647";
    for (int i = 1; i < 40; ++i)
      text += ",2147483647";
    return text + "]}";
  }();
  const struct {
    const char* key;
    std::string stored;
    bool foods;  // foods come home into the stock
  } cases[] = {
      {save_keys::sintyaku_gohan, "abc", true},
      {save_keys::sintyaku_gohan, "{\"target\":{}}", true},
      {save_keys::gohan_number, "{\"target\":\"x\"}", false},
      {save_keys::gohan_number, full, false},
      {save_keys::tanken_time_v, "-2147483648", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.stored.substr(0, 20));
    Away(15, 16 * 60);
    SaveData::SetList<int>(save_keys::gohan_number, std::vector<int>(40, 1));
    SaveData::Remove(save_keys::sintyaku_gohan);
    SaveData::SetString(c.key, c.stored);
    const int foods = c.foods ? Foods() : 0;
    driver.ClearLog();
    OpenHome();
    StepUntilLoot();
    ASSERT_TRUE(driver.Shown("tanken_a"));
    EXPECT_TRUE(driver.Errors().empty());
    EXPECT_EQ(SaveData::GetInt(save_keys::tanken_flug, 1), 0);
    if (c.key != std::string(save_keys::tanken_time_v)) {
      EXPECT_GT(SaveData::GetInt(save_keys::coin, 0), 1000);
    }
    if (c.foods) {
      EXPECT_GT(Foods(), foods);
    } else {
      EXPECT_EQ(SaveData::GetString(c.key, ""), c.stored);
    }
    if (c.key == std::string(save_keys::sintyaku_gohan)) {
      EXPECT_EQ(SaveData::GetString(c.key, ""), c.stored);
      EXPECT_EQ(driver.Logged("sintyaku_gohan"), 1);
    }
  }

  // Away for as long as an int of minutes can say: back when an hour's trip would be.
  Away(2147483647, 60);
  OpenHome();
  EXPECT_EQ(Countdown(), "帰還まであと59分0秒");
  driver.StepSeconds(1);
  EXPECT_TRUE(driver.Shown("tankentyu"));
  driver.AdvanceClock(59 * 60);
  StepUntilLoot();
  EXPECT_TRUE(driver.Shown("tanken_a"));
  EXPECT_TRUE(driver.Errors().empty());

  // A departure after now (a day or a century ahead: the clock set back since): the trip counts from now
  // and lasts its length, instead of keeping the fairy away until the clock passes that instant.
  for (double ahead : {86400.0, 100 * 365.25 * 86400}) {
    SCOPED_TRACE(ahead);
    Away(60, -ahead);
    OpenHome();
    EXPECT_EQ(Countdown(), "帰還まであと60分0秒");
    EXPECT_EQ(SaveData::GetString(save_keys::tanken_time, ""), Now());
    driver.AdvanceClock(60 * 60);
    StepUntilLoot();
    EXPECT_TRUE(driver.Shown("tanken_a"));
  }
}

}  // namespace
}  // namespace home_test
