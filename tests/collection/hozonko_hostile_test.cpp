// The storage against a quick hand and a damaged save: taps inside the selection's 0.2 s, a list of
// stored slots that does not hold together, and records that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/set_attach.h"
#include "tests/collection/hozonko_fixture.h"

namespace hozonko_test {
namespace {

using HozonkoHostileTest = HozonkoTest;

std::vector<int> StoredInFile() {
  SaveData::Unload();
  return SaveData::GetList<int>(save_keys::fairyid_list, {});
}

TEST_F(HozonkoHostileTest, AReleaseInsideTheSelectionWaitLetsGoTheFairyTheQuestionsName) {
  Put(0, "いま");
  Put(2, "に");
  Put(4, "よん");
  Open(0, {2, 4}, 3);
  TapPlace(0);
  ASSERT_EQ(driver.TextOf("f_name"), "なまえ：に");

  // よん, 巣立たせる, はい: six frames, well inside the 0.2 s of the selection; the second はい takes a
  // press once it has been shown a moment.
  driver.Tap("items (1)");
  driver.Tap("sudati_b");
  EXPECT_EQ(Message(), "よんを\n巣立たせます\nよろしいですか？");
  driver.Tap("alert_b_ok_b");
  EXPECT_EQ(Message(), "巣立たせるとよんとは\nもう会えません\n本当によろしいですか？");
  AnswerTheSecondQuestion();
  EXPECT_EQ(Message(), "よんを\n巣立たせました");

  // The selection's wait has run out: the panel stays closed on the fairy that left.
  driver.StepSeconds(0.3f);
  EXPECT_FALSE(driver.Shown("保存フェアリー情報"));
  EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(2), ""), "うみあわたまご");
  EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(4), "x"), "");
  EXPECT_EQ(StoredInFile(), (std::vector<int>{2}));
}

// The second release question's "はい" takes the first's place: a double tap on the first answered both, and
// the fairy was gone for good. The second answer takes a press once it has been shown a moment.
TEST_F(HozonkoHostileTest, ADoubleTapOnTheFirstReleaseAnswerLeavesTheSecondQuestionOpen) {
  Put(0, "いま");
  Put(2, "に");
  Open(0, {2}, 3);
  TapPlace(0);
  driver.Tap("sudati_b");
  const Vector2 yes = driver.ScreenPointOf("alert_b_ok_b");
  driver.TapAt(yes);
  ASSERT_TRUE(driver.ScreenRectOf("alert_b_ok_bb").Contains(yes));
  driver.TapAt(yes);
  driver.Step();
  EXPECT_EQ(Message(), "巣立たせるとにとは\nもう会えません\n本当によろしいですか？");
  EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(2), ""), "うみあわたまご");
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  AnswerTheSecondQuestion();
  EXPECT_EQ(Message(), "にを\n巣立たせました");
  EXPECT_EQ(StoredInFile(), std::vector<int>{});
}

TEST_F(HozonkoHostileTest, AnExchangeInsideTheSelectionWaitRaisesTheFairyTheQuestionNames) {
  Put(0, "いま");
  Put(2, "に");
  Put(4, "よん");
  Open(0, {2, 4}, 3);
  TapPlace(0);

  driver.Tap("items (1)");
  driver.Tap("koukan_b");
  EXPECT_EQ(Message(), "よんと\nいまを\n交換します。\nよろしいですか？");
  driver.Tap("alert_b_ok_e");
  driver.StepSeconds(0.3f);
  EXPECT_FALSE(driver.Shown("保存フェアリー情報"));
  EXPECT_EQ(Start().getCharacter.name, "よん");
  EXPECT_EQ(StoredInFile(), (std::vector<int>{2, 0}));
  EXPECT_EQ(SaveData::GetInt(save_keys::current_id, -1), 4);
}

TEST_F(HozonkoHostileTest, TheLastTapInsideTheWaitIsWhatThePanelShows) {
  Put(0, "いま");
  Put(2, "に");
  Put(4, "よん");
  Open(0, {2, 4}, 3);

  // に then よん: only よん is shown.
  driver.Tap("items (0)");
  driver.Tap("items (1)");
  driver.StepSeconds(0.3f);
  EXPECT_EQ(driver.TextOf("f_name"), "なまえ：よん");
  EXPECT_EQ(Start().fairy_id, 4);

  // に then the empty place: the panel stays hidden.
  driver.Tap("items (0)");
  driver.Tap("items (2)");
  driver.StepSeconds(0.3f);
  EXPECT_FALSE(driver.Shown("保存フェアリー情報"));
}

// The list of stored slots is repaired as the scene reads it: the first of a doubled slot is kept, the
// slot being raised and free slots are left out. The places after the repaired list are empty and select
// nothing.
TEST_F(HozonkoHostileTest, AListThatDoesNotHoldTogetherIsRepairedWithOneLogLine) {
  struct Case {
    std::vector<int> stored;
    std::vector<int> repaired;
  } cases[] = {
      {{2, 2}, {2}},     // twice
      {{0, 2}, {2}},     // the one raised
      {{4, 2, 2}, {2}},  // slot 4 is free
      {{-1, 3, 2147483647, 3, 2, 0}, {3, 2}},
      {{3, 2}, {3, 2}},  // sound: kept as it is, nothing logged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.stored));
    Put(0, "いま");
    Put(2, "に");
    Put(3, "さん");
    driver.ClearLog();
    Open(0, c.stored, 6);
    EXPECT_EQ(Start().fairyId_list, c.repaired);
    Start().Update_page(0);  // drawn again: no second line
    driver.Step();
    EXPECT_EQ(driver.Logged("fairyid_list"), c.repaired == c.stored ? 0 : 1);
    for (int i = 0; i < 6; ++i) {
      const bool stored = i < static_cast<int>(c.repaired.size());
      EXPECT_EQ(Drawn(i), stored) << i;
      EXPECT_EQ(Places()[i]->GetComponent<ItemData>()->id, stored ? c.repaired[i] : -1) << i;
      TapPlace(i);
      EXPECT_EQ(driver.Shown("保存フェアリー情報"), stored) << i;
      if (stored) {
        EXPECT_EQ(driver.TextOf("f_name"), c.repaired[i] == 2 ? "なまえ：に" : "なまえ：さん");
      }
    }
  }
}

TEST_F(HozonkoHostileTest, AfterAnExchangeOfADoubledSlotEveryFairyIsRaisedOrStoredOnce) {
  Put(0, "いま");
  Put(2, "に");
  Open(0, {2, 2}, 3);
  TapPlace(0);
  driver.Tap("koukan_b");
  driver.Tap("alert_b_ok_e");
  EXPECT_EQ(SaveData::GetInt(save_keys::current_id, -1), 2);
  EXPECT_EQ(Start().fairyId_list, (std::vector<int>{0}));

  // Storing and exchanging go on as usual.
  TapPlace(0);
  driver.Tap("koukan_b");
  driver.Tap("alert_b_ok_e");
  EXPECT_EQ(SaveData::GetInt(save_keys::current_id, -1), 0);
  driver.Tap("hozon_b");
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"alert_b_ok_s", "alert_b_cancel_s"}));
  driver.Tap("alert_b_ok_s");
  EXPECT_EQ(StoredInFile(), (std::vector<int>{2, 0}));
}

// A record of the fairy being raised that cannot be read: the stored fairies are still there and can be
// chosen and let go, but the fairy being raised is neither stored nor exchanged.
TEST_F(HozonkoHostileTest, AnUnreadableRaisedFairyKeepsTheStorageAndRefusesToMoveIt) {
  for (const char* record : {R"({"name":)", R"({"name":["x"]})", R"([1,2])", R"("いま")"}) {
    SCOPED_TRACE(record);
    Put(0, "いま");
    SaveData::SetString(save_keys::fairy(0), record);
    Put(2, "に");
    Put(4, "よん");
    driver.ClearLog();
    Open(0, {2, 4}, 3);
    ASSERT_EQ(Places().size(), 3u);
    EXPECT_TRUE(Drawn(0));
    EXPECT_TRUE(Drawn(1));
    EXPECT_EQ(driver.Logged("fairy0"), 1);

    driver.Tap("hozon_b");
    EXPECT_EQ(Message(), kCannot);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"alert_b_ok"}));
    driver.Tap("alert_b_ok");
    TapPlace(1);
    EXPECT_EQ(driver.TextOf("f_name"), "なまえ：よん");
    driver.Tap("koukan_b");
    EXPECT_EQ(Message(), kCannot);
    driver.Tap("alert_b_ok");
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(SaveData::GetInt(save_keys::current_id, -1), 0);
  }
}

TEST_F(HozonkoHostileTest, AStoredFairyWhoseRecordCannotBeReadIsKeptAndTakesNoTap) {
  Put(0, "いま");
  Put(2, "に");
  Put(3, "さん");
  SaveData::SetString(save_keys::fairy(3), R"({"care_days":"many"})");
  Open(0, {3, 2}, 3);
  EXPECT_FALSE(Drawn(0));
  EXPECT_TRUE(Drawn(1));
  TapPlace(1);
  TapPlace(0);
  EXPECT_FALSE(driver.Shown("保存フェアリー情報"));
  EXPECT_EQ(Start().fairy_id, 2);

  // Letting the other go keeps it in storage.
  TapPlace(1);
  driver.Tap("sudati_b");
  driver.Tap("alert_b_ok_b");
  AnswerTheSecondQuestion();
  EXPECT_EQ(StoredInFile(), (std::vector<int>{3}));
}

// A list of stored slots that is not a list of numbers: nothing is shown as stored, and storing would
// write over the list, so it is refused.
TEST_F(HozonkoHostileTest, AnUnreadableListOfStoredSlotsIsNeverWrittenOver) {
  for (const char* list : {R"({"target":"2"})", R"({"target":[2,"x"]})", R"([2])", "2", ""}) {
    SCOPED_TRACE(list);
    Put(0, "いま");
    Put(2, "に");
    driver.ClearLog();
    SaveData::SetInt(save_keys::current_id, 0);
    SaveData::SetString(save_keys::fairyid_list, list);
    SaveData::SetInt(save_keys::hozonko_size, 3);
    driver.LoadScene("HozonkoScene");
    driver.Step();
    ASSERT_EQ(Places().size(), 3u);
    EXPECT_FALSE(Drawn(0));
    EXPECT_EQ(driver.Logged("fairyid_list"), 1);
    driver.Tap("hozon_b");
    EXPECT_EQ(Message(), kCannot);
    driver.Tap("alert_b_ok");
    EXPECT_EQ(SaveData::GetString(save_keys::fairyid_list, "x"), list);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  }
}

// What a release reads besides the fairy's record: its placement records and the use counts. When one
// cannot be used, the release says so and writes nothing.
TEST_F(HozonkoHostileTest, AReleaseOnRecordsItCannotUseSaysSoAndWritesNothing) {
  struct Case {
    const char* what;
    const char* record;  // "accessory5_0"
    const char* use;     // "accessory_use_number"
  } cases[] = {
      {"record of no list", R"({"target":"ribbon"})", R"({"target":[0,1]})"},
      {"record of text", R"({"target":["1","1","1","1","1","1","1","22"]})", R"({"target":[0,1]})"},
      {"too short", R"({"target":[0,0,0,1,1,1]})", R"({"target":[0,1]})"},
      {"id out of the counts", R"({"target":[0,0,0,1,1,1,1e30,22]})", R"({"target":[0,1]})"},
      {"id not a number", R"({"target":[0,0,0,1,1,1,null,22]})", R"({"target":[0,1]})"},
      {"counts of no list", R"({"target":[0,0,0,1,1,1,1,22]})", R"("many")"},
      {"counts of text", R"({"target":[0,0,0,1,1,1,1,22]})", R"({"target":["0","1"]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(0, "いま");
    Put(5, "ご");
    Dress(5, {"head"}, {"ribon_aka"});
    SaveData::SetString(save_keys::accessory(5, 0), c.record);
    SaveData::SetString(save_keys::accessory_use_number, c.use);
    Open(0, {5}, 3);
    TapPlace(0);
    driver.Tap("sudati_b");
    driver.Tap("alert_b_ok_b");
    AnswerTheSecondQuestion();
    EXPECT_EQ(Message(), kCannot);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"alert_b_ok"}));
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(SaveData::GetString(save_keys::fairy_id(5), ""), "うみあわたまご");
    EXPECT_EQ(SaveData::GetString(save_keys::accessory_use_number, ""), c.use);
    driver.Tap("alert_b_ok");
  }
}

// The preview reads the same records: an accessory it cannot hang is left out, the others are hung with
// their numbers held to what the editors make, the panel stays, and one line says so.
TEST_F(HozonkoHostileTest, APreviewLeavesOutWhatItCannotHangAndHangsTheRest) {
  Put(0, "いま");
  Put(3, "さん", 3 * 1440);
  Dress(3, {"head", "head", "tentacle", "head", "body", "head"}, std::vector<std::string>(6, "ribon_aka"));
  SaveData::SetList<float>(save_keys::accessory(3, 0), {0, 0, 0, 1, 1, 1, 1, 22});
  SaveData::SetString(save_keys::accessory(3, 1), R"({"target":{"x":1}})");         // no list
  SaveData::SetList<float>(save_keys::accessory(3, 2), {0, 0, 0, 1, 1, 1, 1, 23});  // no such part
  SaveData::SetList<float>(save_keys::accessory(3, 3), {0, 0, 0, 1, 1, 1, 1});      // too short
  SaveData::SetList<float>(save_keys::accessory(3, 4), {1e30f, -1e30f, 0, 1e30f, -1e30f, 0, 1, 3e9f});
  SaveData::SetList<float>(save_keys::accessory(3, 5), {0, 0, 0, 1, 1, 1, 1, 25});
  Open(0, {3}, 3);
  TapPlace(0);
  TapPlace(0);
  EXPECT_TRUE(driver.Shown("保存フェアリー情報"));
  EXPECT_EQ(driver.TextOf("f_days"), "飼育日数：3日");
  std::vector<GameObject*> hung = Hung();
  ASSERT_EQ(hung.size(), 3u);
  GameObject& huge = *hung[0];  // the body comes before the head in the rig
  EXPECT_EQ(huge.transform().parent()->gameObject()->name, "body");
  EXPECT_EQ(huge.transform().localPosition(), (engine::Vector3{10, -10, 0}));
  EXPECT_EQ(huge.transform().localScale(), (engine::Vector3{3, -3, 0.3f}));
  EXPECT_EQ(huge.name, "i_items (2147483647)");
  EXPECT_EQ(driver.Logged("the preview of fairy3 left out 3 accessories, the first because accessory3_1"), 1);
  EXPECT_TRUE(driver.Errors().empty());
}

// A record listing more accessories than a fairy can wear: the preview hangs the first 50 it can read.
TEST_F(HozonkoHostileTest, APreviewHangsNoMoreThanAFairyCanWear) {
  Put(0, "いま");
  Put(3, "さん", 3 * 1440);
  const int listed = Set_Attach::kMostWorn + 20;
  Dress(3, std::vector<std::string>(listed, "head"), std::vector<std::string>(listed, "ribon_aka"));
  for (int n = 0; n < listed; ++n)
    SaveData::SetList<float>(save_keys::accessory(3, n), {0, 0, 0, 1, 1, 1, 1, 22.f + n});
  Open(0, {3}, 3);
  TapPlace(0);
  TapPlace(0);
  EXPECT_TRUE(driver.Shown("保存フェアリー情報"));
  EXPECT_EQ(Hung().size(), static_cast<size_t>(Set_Attach::kMostWorn));
  EXPECT_EQ(driver.Logged(
                "the preview of fairy3 left out 20 accessories, the first because a fairy wears at most 50"),
            1);
}

std::vector<std::string> Store() {
  std::vector<std::string> out;
  for (const std::string& key : SaveData::Keys())
    out.push_back(key + "=" + SaveData::GetString(key, ""));
  return out;
}

// A save file that cannot be written: each operation says so and leaves the game as it was, so that no
// later save of another scene carries it out unseen.
TEST_F(HozonkoHostileTest, AFailedSaveLeavesEverythingAsItWas) {
  const std::filesystem::path blocked = engine::Application::DataFolder() / "not-a-folder";
  std::ofstream(blocked) << "x";
  struct Case {
    const char* what;
    std::vector<std::string> taps;
  } cases[] = {
      {"store", {"hozon_b", "alert_b_ok_s"}},
      {"exchange", {"items (0)", "koukan_b", "alert_b_ok_e"}},
      {"release", {"items (0)", "sudati_b", "alert_b_ok_b", "alert_b_ok_bb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(0, "いま");
    Put(2, "に");
    Dress(2, {"head"}, {"ribon_aka"});
    SaveData::SetList<float>(save_keys::accessory(2, 0), {0, 0, 0, 1, 1, 1, 1, 22});
    SaveData::SetList<int>(save_keys::accessory_use_number, {0, 1});
    SaveData::SetString(save_keys::care_time, "2026-12-01T00:00:00Z");
    Open(0, {2}, 3);
    const std::vector<std::string> before = Store();
    SaveData::Set_Path(blocked.string());
    for (const std::string& tap : c.taps) {
      if (tap == "alert_b_ok_bb") driver.StepSeconds(static_cast<float>(PanelWatch::kSettleSeconds));
      driver.Tap(tap);
      if (tap.starts_with("items")) driver.StepSeconds(0.3f);
    }
    driver.Step();
    EXPECT_EQ(Message(), "セーブデータを書きこめないため\nできませんでした");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"alert_b_ok"}));
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(driver.sceneName(), "HozonkoScene");
    EXPECT_EQ(Start().fairyId_list, (std::vector<int>{2}));
    EXPECT_TRUE(Drawn(0));
    EXPECT_EQ(driver.Logged("the change is undone"), 1);
    driver.Tap("alert_b_ok");
    driver.ClearLog();
    SaveData::Set_Path(engine::Application::DataFolder().string());
  }
}

// Numbers a fairy record cannot hold in the game: days raised below zero show as none.
TEST_F(HozonkoHostileTest, DaysRaisedBelowZeroShowAsNone) {
  Put(0, "いま");
  Put(3, "さん", -5 * 1440);
  Open(0, {3}, 3);
  TapPlace(0);
  EXPECT_EQ(driver.TextOf("f_days"), "飼育日数：0日");
}

}  // namespace
}  // namespace hozonko_test
