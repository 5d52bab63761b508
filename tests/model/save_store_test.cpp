/*
 * Exercises SaveData as a keyed store of text: numbers, lists and records go in through typed
 * setters and are read back both as their raw text and through typed getters. The fixture gives
 * each test an empty store, so the expected key lists hold only what that test wrote. The getters
 * treat two cases differently: an absent key yields the caller's default, while text of the wrong
 * form gives 0 as an int and a JSON exception as a list or record.
 */
#include "model/save_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "model/data_folder.h"
#include "tests/support/fresh_state.h"

namespace {

// The order in BH_RECORD_FIELDS is the member order of the stored JSON, which one test compares
// character by character. The initialisers double as the values an older record gets for fields it
// lacks.
struct Fairy {
  float onaka = 0.5f;
  int love = 0;
  std::string name;
  std::vector<int> status_list{0, 0, 0, 0, 0, 0};
  BH_RECORD_FIELDS(onaka, love, name, status_list)
};

// Every test starts from a fresh process's view: no live store and no save file.
class SaveStore : public testing_support::FreshStateTest {
 protected:
};

TEST_F(SaveStore, TypedValuesAreStoredInTheirTextForms) {
  EXPECT_EQ(SaveData::GetInt("coin", 5), 5);
  SaveData::SetInt("coin", 7);
  EXPECT_EQ(SaveData::GetInt("coin", 5), 7);
  EXPECT_EQ(SaveData::GetString("coin", ""), "7");

  SaveData::SetFloat("onaka", 0.1f);
  EXPECT_EQ(SaveData::GetString("onaka", ""), "0.1");
  // A single float keeps seven significant digits, so a third is cut short here; lists must
  // round-trip exactly.
  SaveData::SetFloat("third", 1.0f / 3.0f);
  EXPECT_EQ(SaveData::GetString("third", ""), "0.3333333");

  SaveData::SetString("half", "12.5");
  // The key exists, so the default 9 is not used; "12.5" is no whole number and reads as 0, not
  // 12.
  EXPECT_EQ(SaveData::GetInt("half", 9), 0);
  EXPECT_EQ(SaveData::GetFloat("half", 9), 12.5f);
  EXPECT_EQ(SaveData::GetFloat("absent", 9), 9);

  SaveData::SetList<int>("zukan_list", {0, 1, 0});
  EXPECT_EQ(SaveData::GetString("zukan_list", ""), R"({"target":[0,1,0]})");
  EXPECT_EQ(SaveData::GetInt("zukan_list", 9), 0);
}

TEST_F(SaveStore, EmptyKeysAreRefusedAndChangeNothing) {
  SaveData::SetInt("coin", 1);
  auto expectInvalidKey = [](auto operation) {
    try {
      operation();
      // Reached only if the operation did not throw. The failure is not fatal, so the remaining
      // operations are still checked.
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "invalid key!!");
    }
  };
  expectInvalidKey([] { SaveData::SetInt("", 3); });
  expectInvalidKey([] { SaveData::SetString("", "x"); });
  expectInvalidKey([] { SaveData::GetString("", "x"); });
  expectInvalidKey([] { SaveData::GetFloat("", 1); });
  expectInvalidKey([] { SaveData::SetList<int>("", {}); });
  expectInvalidKey([] { SaveData::GetClass<Fairy>("", {}); });
  expectInvalidKey([] { SaveData::Savedatabase().GetJsonString(""); });
  // Asking whether the empty key exists is no error, unlike reading or writing it.
  EXPECT_FALSE(SaveData::ContainsKey(""));
  EXPECT_EQ(SaveData::Keys(), std::vector<std::string>{"coin"});
}

TEST_F(SaveStore, KeysKeepTheOrderOfFirstInsertion) {
  SaveData::SetInt("start", 1);
  SaveData::SetInt("coin", 1000);
  SaveData::SetString("master_name", "あおい");
  SaveData::SetInt("start", 2);
  EXPECT_EQ(SaveData::Keys(), (std::vector<std::string>{"start", "coin", "master_name"}));
  SaveData::Remove("coin");
  // Overwriting "start" kept its place, but a removed key has lost its own, so "coin" now goes to
  // the end.
  SaveData::SetInt("coin", 3);
  EXPECT_EQ(SaveData::Keys(), (std::vector<std::string>{"start", "master_name", "coin"}));
  EXPECT_TRUE(SaveData::ContainsKey("master_name"));
  SaveData::Clear();
  EXPECT_TRUE(SaveData::Keys().empty());
}

TEST_F(SaveStore, ListsRoundTripAndAnAbsentKeyGivesTheCallersDefault) {
  std::vector<int> owned = SaveData::GetList<int>("gohan_number", {4, 4});
  EXPECT_EQ(owned, (std::vector<int>{4, 4}));
  owned.push_back(1);
  SaveData::SetList("gohan_number", owned);
  EXPECT_EQ(SaveData::GetList<int>("gohan_number", {}), (std::vector<int>{4, 4, 1}));

  // Vector equality is exact, so the stored text must carry enough digits for a third as well as
  // for 1e-7 and 3e9.
  const std::vector<float> placement{0.1f, -2.5f, 1.0f / 3.0f, 1e-7f, 3e9f};
  SaveData::SetList("accessory1_0", placement);
  EXPECT_EQ(SaveData::GetList<float>("accessory1_0", {}), placement);

  SaveData::SetList<std::string>("names", {"ぴよ", "a\"b", ""});
  EXPECT_EQ(SaveData::GetList<std::string>("names", {}), (std::vector<std::string>{"ぴよ", "a\"b", ""}));

  SaveData::SetList<int>("empty", {});
  EXPECT_EQ(SaveData::GetString("empty", ""), R"({"target":[]})");
  // A stored empty list is a value of its own, so the default {9} must not replace it.
  EXPECT_TRUE(SaveData::GetList<int>("empty", {9}).empty());
}

TEST_F(SaveStore, ListsAndRecordsOfTheWrongShapeThrowTheJsonError) {
  // Three ways to fail: valid JSON that is not an object, text that ends too early, and the right
  // shape with the wrong element type.
  SaveData::SetString("five", "5");
  SaveData::SetString("broken", "{\"target\":[1,");
  SaveData::SetString("words", R"({"target":["a"]})");
  EXPECT_THROW(SaveData::GetList<int>("five", {}), nlohmann::json::exception);
  EXPECT_THROW(SaveData::GetList<int>("broken", {}), nlohmann::json::exception);
  EXPECT_THROW(SaveData::GetList<int>("words", {}), nlohmann::json::exception);
  EXPECT_THROW(SaveData::GetClass<Fairy>("five", {}), nlohmann::json::exception);
}

TEST_F(SaveStore, RecordsRoundTripAndOlderRecordsGetNewFieldsAtTheirDefaults) {
  Fairy fairy;
  fairy.onaka = 0.3f;
  fairy.love = 12;
  fairy.name = "ヒカリ";
  fairy.status_list = {1, 2, 3, 4, 5, 999};
  SaveData::SetClass("fairy0", fairy);
  EXPECT_EQ(SaveData::GetString("fairy0", ""),
            R"({"onaka":0.3,"love":12,"name":"ヒカリ","status_list":[1,2,3,4,5,999]})");
  Fairy back = SaveData::GetClass<Fairy>("fairy0", {});
  EXPECT_EQ(back.onaka, 0.3f);
  EXPECT_EQ(back.status_list, fairy.status_list);

  // Written before "love" and "status_list" existed.
  SaveData::SetString("fairy1", R"({"onaka":0.9,"name":"古い"})");
  Fairy old = SaveData::GetClass<Fairy>("fairy1", {});
  EXPECT_EQ(old.name, "古い");
  EXPECT_EQ(old.love, 0);
  // The six zeros come from the member initialiser, not from an empty vector.
  EXPECT_EQ(old.status_list, std::vector<int>(6, 0));

  Fairy fallback;
  fallback.name = "default";
  EXPECT_EQ(SaveData::GetClass("fairy2", fallback).name, "default");
}

}  // namespace
