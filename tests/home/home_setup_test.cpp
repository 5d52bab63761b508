// Home scene set-up, the real-time decay and the daily rewards.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/item_data.h"
#include "model/placed_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "tests/home/home_fixture.h"
#include "tests/support/resource_root.h"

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
  SaveData::Unload();  // what the set-up saved is in the file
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
  EXPECT_TRUE(driver.Shown("RewardGet"));
  EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), 1);
  EXPECT_EQ(SaveData::GetInt(save_keys::reward_time, 0), Today());
  EXPECT_EQ(SaveData::GetInt(save_keys::rewardmovie_count, -1), 0);

  driver.LoadScene("MainScene");
  EXPECT_TRUE(driver.Shown("RewardGet"));
  EXPECT_TRUE(driver.Drew("一定期間動画広告が表示されなかったお詫びです"));
  EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), 21);

  driver.LoadScene("MainScene");
  EXPECT_FALSE(driver.Shown("RewardGet"));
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
    EXPECT_EQ(driver.Shown("RewardGet"), c.rewarded) << c.now;
  }
}

// Balances and a date key from an edited save at the int's ends: the stones stop at the wallet's cap
// instead of wrapping round to nothing, and a date key far in the past still gives the day's stone.
TEST_F(HomeSetupTest, TheDailyStonesOnNumbersAtTheIntsEnds) {
  constexpr int kMax = 2147483647;
  constexpr int kMin = -kMax - 1;
  const struct {
    int rewardTime, special, stones, expected;
    bool rewarded;
  } cases[] = {
      {0, 2, kMax, 999999, true},     // the daily stone
      {kMin, 2, 5, 6, true},          // the oldest date key there is
      {kMax, 0, kMax, 999999, true},  // a date key of the far future: the one-time gift alone
      {kMax, 2, 7, 7, false},         // and then nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rewardTime << " " << c.stones);
    RaiseFairy("うみあわっこ", 1);
    SaveData::SetInt(save_keys::reward_time, c.rewardTime);
    SaveData::SetInt(save_keys::specialget_count, c.special);
    SaveData::SetInt(save_keys::seisyouseki, c.stones);
    OpenHome();
    EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), c.expected);
    EXPECT_EQ(driver.Shown("RewardGet"), c.rewarded);
    EXPECT_TRUE(driver.Errors().empty());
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

// Stamps after now (the clock set back since, by a day or a century): each timer starts over from now with
// one log line, and time counts again from there.
TEST_F(HomeSetupTest, StampsAfterNowRestartFromNowAndTheTimersGoOn) {
  for (double ahead : {86400.0, 100 * 365.25 * 86400}) {
    SCOPED_TRACE(ahead);
    RaiseFairy("うみあわっこ", 1);
    fairy.evolution_value = 2000;
    StampsAgo(-ahead);
    driver.ClearLog();
    OpenHome();
    for (const char* key :
         {save_keys::onaka_time, save_keys::gokigen_time, save_keys::evolution_time, save_keys::care_time}) {
      EXPECT_EQ(SaveData::GetString(key, ""), Now()) << key;
      EXPECT_EQ(driver.Logged(std::string("\"") + key + "\""), 1) << key;
    }
    driver.AdvanceClock(120);
    Driver().Decrease_States();
    EXPECT_EQ(Stored().care_days, 2);
    EXPECT_EQ(Stored().evolution_value, 2002);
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

// A save with a furnished room and a dressed fairy: every placed object comes back with its sprite, order,
// item id and lock, and worn accessories keep their look through a colour change.
// Names of 60,000 characters from an edited save: the name plate shows the fairy's cut, on one line inside
// its box, and the speech says both names cut; the save keeps them as they are.
TEST_F(HomeSetupTest, LongNamesFromAnEditedSaveAreShownCutInsideTheirBox) {
  std::string fairyName, playerName;
  for (int i = 0; i < 60000; ++i) {
    fairyName += "ぷ";
    playerName += "W";
  }
  RaiseFairy("うみあわっこ", 1).name = fairyName;
  SaveData::SetString(save_keys::master_name, playerName);
  OpenHome();
  driver.Step();
  const std::string plate = "なまえふぇありー";
  EXPECT_EQ(driver.TextOf(plate), fairyName.substr(0, 8 * 3) + "…");
  const auto lines = driver.DrawnBoxes(plate);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(testing_support::Inside(lines[0], driver.ScreenRectOf(plate)));
  EXPECT_EQ(Driver().Ftalk.fairy, fairyName.substr(0, 8 * 3) + "…");
  EXPECT_EQ(Driver().Ftalk.master, playerName.substr(0, 10) + "…");

  EXPECT_TRUE(Stored().name == fairyName);
  EXPECT_TRUE(SaveData::GetString(save_keys::master_name, "") == playerName);
}

TEST_F(HomeSetupTest, TheSavedRoomAndAccessoriesAreAllDrawn) {
  RaiseFairy("うみあわっこ", 1);
  fairy.accessory_parent_list = {"head", "kyara", "body"};
  fairy.accessory_name_list = {"ribon_aka", "mugiwara", "hosipin"};
  SaveData::SetList<float>(save_keys::accessory(0, 0), {0, 0.3f, 0, 1, 1, 1, 1, 22});
  SaveData::SetList<float>(save_keys::accessory(0, 1), {0, 0.5f, 0, 1, 1, 1, 3, 23, 0, 0, 0, 1});
  SaveData::SetList<float>(save_keys::accessory(0, 2), {0.1f, 0, 0, 1, 1, 1, 9, -98});
  SaveData::SetString(save_keys::kabegami(0), "haikei1");
  SaveData::SetList<std::string>(save_keys::interior_name_list(0), {"isu", "tukue", "beddo"});
  SaveData::SetList<float>(save_keys::interior(0, 0), {-1, -3, 0, 1, 1, 1, 1, -150});
  SaveData::SetList<float>(save_keys::interior(0, 1), {0, -2, 0, 1, 1, 1, 2, -149, 0, 0, 0, 1});
  SaveData::SetList<float>(save_keys::interior(0, 2), {1.5f, -3.5f, 0, -1, 1, 1, 3, -148});
  OpenHome();
  driver.Step();
  EXPECT_TRUE(driver.Errors().empty()) << driver.Errors().front();

  const struct {
    const char* path;
    const char* sprite;
    int order, id;
    bool locked;
  } placed[] = {
      {"kyara/head/i_items (22)", "accessories/ribon_aka", 22, 1, false},
      {"kyara/i_items (23)", "accessories/mugiwara", 23, 3, true},
      {"kyara/body/i_items (-98)", "accessories/hosipin", -98, 9, false},
      {"interiors/i_items (0)", "interior/isu", -150, 1, false},
      {"interiors/i_items (1)", "interior/tukue", -149, 2, true},
      {"interiors/i_items (2)", "interior/beddo", -148, 3, false},
  };
  const std::vector<std::string> drawn = driver.DrawnSprites();
  for (const auto& p : placed) {
    SCOPED_TRACE(p.path);
    engine::GameObject& object = engine::GameObject::FindOrThrow(p.path);
    auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(renderer->sprite->path, p.sprite);
    EXPECT_EQ(renderer->sortingOrder, p.order);
    EXPECT_EQ(object.GetComponent<ItemData>()->id, p.id);
    EXPECT_EQ(object.GetComponent<MouseDragAttach>()->cannot_drag, p.locked);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), p.sprite), drawn.end()) << "drawn";
  }

  // A colour liquid redraws the fairy: the accessories keep their own colours.
  SaveData::SetInt(save_keys::use_liquid, 5);
  driver.Step(130);
  ASSERT_EQ(Stored().color, "赤");
  for (const char* worn : {"kyara/head/i_items (22)", "kyara/i_items (23)"}) {
    auto* renderer = engine::GameObject::FindOrThrow(worn).GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(renderer->material().HasProperty("_Hue")) << worn;
  }
}

}  // namespace
}  // namespace home_test

namespace home_test {
namespace {

// A hand-edited save with every kind of damaged placement record: a turned chest 2e6 times its size, a
// chest stretched 20000 times, a room record missing, a worn accessory whose record is too short, one that
// names a body part the rig lacks, and one that is no list. The home scene starts, reads its stamps, draws
// the fairy and the rest of the room, and a save keeps the fairy as it was.
TEST_F(HomeSetupTest, DamagedPlacementRecordsNeverCostTheFairy) {
  RaiseFairy("うみあわっこ", 2);
  fairy.love = 12.5f;
  fairy.onaka = 0.7f;
  fairy.gokigen = 0.6f;
  fairy.care_days = 1000;
  fairy.evolution_value = 100;
  fairy.accessory_parent_list = {"head", "kyara", "mimi", "body", "kyara"};
  fairy.accessory_name_list = {"ribon_aka", "mugiwara", "hosipin", "ribon_aka", "mugiwara"};
  SaveData::SetList<float>(save_keys::accessory(0, 0), {0, 0.3f, 0, 1, 1, 1, 1, 22});
  SaveData::SetList<float>(save_keys::accessory(0, 1), {0, 0.5f, 0});
  SaveData::SetList<float>(save_keys::accessory(0, 2), {0, 0, 0, 1, 1, 1, 9, 23});
  SaveData::SetString(save_keys::accessory(0, 3), "[1, 2");
  SaveData::SetList<float>(save_keys::accessory(0, 4), {0, 0.5f, 0, 1, 1, 1, 3, 23});
  SaveData::SetList<std::string>(save_keys::interior_name_list(0), {"isu", "tukue", "beddo"});
  SaveData::SetList<float>(save_keys::interior(0, 0), {0, 0, 0, 2e6f, 2e6f, 1, 1, 5, 0, 0, 30, 0});
  SaveData::SetList<float>(save_keys::interior(0, 1), {0.5f, 1, 1, 1, 20000, 5, 1, 5, 0, 0, 0, 0});
  const std::string stamp = Now();
  OpenHome();
  driver.Step(30);
  EXPECT_TRUE(driver.Errors().empty()) << driver.Errors().front();
  EXPECT_EQ(SaveData::GetString(save_keys::care_time, ""), stamp) << "the stamps were read";

  const std::vector<std::string> drawn = driver.DrawnSprites();
  for (const char* sprite :
       {"accessories/ribon_aka", "accessories/mugiwara", "interior/isu", "interior/tukue"})
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), sprite), drawn.end()) << sprite;
  EXPECT_EQ(engine::GameObject::FindOrThrow("kyara/head/i_items (22)").GetComponent<ItemData>()->id, 1);
  EXPECT_EQ(engine::GameObject::FindOrThrow("kyara/i_items (23)").GetComponent<ItemData>()->id, 3);
  const engine::Vector3 chest =
      engine::GameObject::FindOrThrow("interiors/i_items (0)").transform().localScale();
  EXPECT_EQ(chest.x, PlacementRecord::kMaxScale);
  EXPECT_EQ(engine::GameObject::FindOrThrow("interiors/i_items (1)").transform().localScale().y,
            PlacementRecord::kMaxScale);
  EXPECT_EQ(engine::GameObject::FindOrThrow("interiors").transform().childCount(), 2);

  // Leaving stores the fairy and saves the file; the home scene opens again from it.
  Driver().MoveScene("MainScene");
  driver.Step(3);
  SaveData::Unload();
  const Character kept = Stored();
  EXPECT_FLOAT_EQ(kept.love, 12.5f);
  EXPECT_FLOAT_EQ(kept.onaka, 0.7f);
  EXPECT_FLOAT_EQ(kept.gokigen, 0.6f);
  EXPECT_EQ(kept.care_days, 1000);
  EXPECT_EQ(kept.fairy_growth, 2);
  EXPECT_EQ(kept.evolution_value, 100);
  EXPECT_EQ(kept.accessory_name_list, fairy.accessory_name_list) << "the home scene never rewrites them";
}

}  // namespace
}  // namespace home_test

namespace home_test {
namespace {

// A raised fairy's record or word set that is no record (an edited save, a damaged backup): the home scene
// still reads its stamps and runs, and neither leaving it nor a minute of frames writes a stand-in fairy
// over what was stored.
TEST_F(HomeSetupTest, AnUnreadableFairyRecordIsNeverStoredOver) {
  for (const char* damaged : {"{\"name\":\"ぷに", "[1,2,3]", "\"ぷに\""}) {
    SCOPED_TRACE(damaged);
    RaiseFairy("うみあわっこ", 2);
    SaveData::SetString(save_keys::Words, "{\"tabemono\":");
    const std::string stamp = Now();
    SaveData::SetString(save_keys::fairy(0), damaged);
    driver.LoadScene("MainScene");
    driver.Step(60);
    EXPECT_EQ(SaveData::GetString(save_keys::care_time, ""), stamp) << "the stamps were read";
    EXPECT_EQ(driver.Logged("home: the fairy's record"), 1);
    // The player is told, once for the opening.
    ASSERT_TRUE(driver.Shown("StartInfo"));
    EXPECT_EQ(driver.TextOf("StartInfo/midasi"), "フェアリーのデータ");
    EXPECT_EQ(
        driver.TextOf("StartInfo/setumei"),
        "フェアリーのデータが正しくないため\n読み込めませんでした。\n\nデータはそのまま残してあります。");
    driver.ClickButton("StartInfo/tojiru");
    driver.AdvanceClock(120);
    driver.Step(60);
    EXPECT_FALSE(driver.Shown("StartInfo"));
    Driver().MoveScene("MainScene");
    driver.Step(3);
    SaveData::Unload();
    EXPECT_EQ(SaveData::GetString(save_keys::fairy(0), ""), damaged);
    driver.ClearLog();
  }
}

// While the record cannot be read, no time passes for that fairy and nothing is given to the stand-in:
// three hours away and two minutes in the scene leave every stamp where it was, and the food served
// before stays in the bag, to be eaten once the record is whole again.
TEST_F(HomeSetupTest, AnUnreadableRecordLosesNoTimeAndNoFood) {
  const std::array<const char*, 4> stamps{save_keys::onaka_time, save_keys::gokigen_time,
                                          save_keys::evolution_time, save_keys::care_time};
  for (const char* damaged : {"{\"name\":\"ぷに", "[1,2,3]", "{\"onaka\":\"full\"}"}) {
    SCOPED_TRACE(damaged);
    RaiseFairy("うみあわっこ", 2);
    StampsAgo(3 * 3600);
    std::vector<std::string> before;
    for (const char* key : stamps)
      before.push_back(SaveData::GetString(key, ""));
    SaveData::SetList(save_keys::gohan_number, std::vector<int>(40, 2));
    SaveData::SetInt(save_keys::main_gohan_flug, 1);
    SaveData::SetInt(save_keys::main_gohan_id, 2);
    SaveData::SetInt(save_keys::gohan_reflection, 0);
    SaveData::SetString(save_keys::fairy(0), damaged);
    driver.LoadScene("MainScene");
    driver.Step(60);
    driver.ClickButton("StartInfo/tojiru");
    driver.AdvanceClock(120);
    driver.Step(60);
    Driver().MoveScene("MainScene");
    driver.Step(3);
    EXPECT_TRUE(driver.Shown("StartInfo")) << "told again at the next opening";
    SaveData::Unload();
    for (std::size_t i = 0; i < stamps.size(); ++i)
      EXPECT_EQ(SaveData::GetString(stamps[i], ""), before[i]) << stamps[i];
    EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {}).at(2), 2);
    EXPECT_EQ(SaveData::GetInt(save_keys::main_gohan_flug, 0), 1);
    EXPECT_EQ(SaveData::GetString(save_keys::fairy(0), ""), damaged);
    driver.ClearLog();
  }
}

// A species table with a damaged row before the fairy's (a number cell that is no number, a row without a
// name): the home scene passes over it with a log line, stands the fairy at its species' height and
// finishes its set-up with the daily stone.
TEST_F(HomeSetupTest, ADamagedSpeciesRowCostsOnlyItself) {
  for (const char* damaged : {"x,", "3"}) {
    SCOPED_TRACE(damaged);
    ResourceRoot root;
    const std::filesystem::path packaged = BLOOMHOLLOW_TEST_RESOURCES;
    std::filesystem::copy(
        packaged, std::getenv("BLOOMHOLLOW_RESOURCES"),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(packaged / "database/zukan_db.csv", std::ios::binary);
    std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t row3 = table.find("\n3,") + 1;
    table.replace(row3, table.find('\n', row3) - row3, damaged);
    root.Write("database/zukan_db.csv", table);
    RaiseFairy("あまぐもクリオーネ", 2);
    SaveData::SetInt(save_keys::reward_time, 0);
    driver.ClearLog();
    OpenHome();
    driver.Step(60);
    EXPECT_TRUE(driver.Errors().empty()) << testing::PrintToString(driver.Errors());
    EXPECT_EQ(driver.Logged("zukan_db: 1 row(s)"), 1);
    EXPECT_TRUE(driver.Shown("RewardGet"));
    EXPECT_FLOAT_EQ(Driver().Kyara->transform().position().y,
                    DataBase::Float(DataBase{}.Zukan_list().at(5).at(5)));
  }
}

}  // namespace
}  // namespace home_test
