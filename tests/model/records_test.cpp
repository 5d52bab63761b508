/*
 * Checks the rules of the game's stored records and tables: clamping in Character and Moneys,
 * species lookup, word sets, loot weights and the spelling of save keys. Tests that go through
 * SaveData use the Records fixture, which gives them an empty store; the others work on plain
 * objects or tables. Records are kept in the store as JSON text under keys built by save_keys, so
 * field order, defaults and key spelling together decide whether an existing save still reads
 * correctly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "model/character.h"
#include "model/data_base.h"
#include "model/data_folder.h"
#include "model/moneys.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/tanken_list.h"
#include "model/words.h"
#include "platform/engine/log.h"
#include "tests/support/fresh_state.h"
#include "tests/support/resource_root.h"

namespace {

// Each test starts from an empty save store.
class Records : public testing_support::FreshStateTest {
 protected:
};

TEST(CharacterRecord, MetersAndLoveAreClampedWhenWrittenThroughTheirProperties) {
  // One written value goes to three setters. Onaka and Gokigen hold it within 0 to 1, Love within
  // -999 to 999, so 1.2 becomes 1 for the first two and stays 1.2 for love.
  struct Case {
    float written, onaka, love;
  };
  for (Case c : {Case{1.2f, 1, 1.2f}, Case{-0.1f, 0, -0.1f}, Case{0.4f, 0.4f, 0.4f}, Case{1000, 1, 999},
                 Case{-1000, 0, -999}}) {
    Character fairy;
    fairy.Onaka(c.written);
    fairy.Gokigen(c.written);
    fairy.Love(c.written);
    EXPECT_EQ(fairy.Onaka(), c.onaka) << c.written;
    EXPECT_EQ(fairy.gokigen, c.onaka) << c.written;
    EXPECT_EQ(fairy.love, c.love) << c.written;
  }
  // A value that is no number (a damaged table's gain) leaves each as it was; infinities are clamped.
  {
    Character fairy;
    fairy.Onaka(0.7f);
    fairy.Love(12);
    fairy.Onaka(std::numeric_limits<float>::quiet_NaN());
    fairy.Gokigen(std::numeric_limits<float>::quiet_NaN());
    fairy.Love(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(fairy.onaka, 0.7f);
    // Gokigen was given nothing but the NaN, so it still has its starting value of 0.5.
    EXPECT_EQ(fairy.gokigen, 0.5f);
    EXPECT_EQ(fairy.love, 12);
    fairy.Onaka(-std::numeric_limits<float>::infinity());
    fairy.Love(std::numeric_limits<float>::infinity());
    EXPECT_EQ(fairy.onaka, 0);
    EXPECT_EQ(fairy.love, 999);
  }
  Character fairy;
  fairy.evolution_value += 600;
  fairy.onaka = 3;  // fields written directly are not clamped
  EXPECT_EQ(fairy.evolution_value, 600);
  EXPECT_EQ(fairy.Onaka(), 3);
}

TEST(CharacterRecord, StoredFormListsTheFieldsInOrderWithoutColorArr) {
  std::string json = record_json::Dump(Character{});
  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // test. The order matters because it is the stored form.
  EXPECT_EQ(json.rfind(R"({"onaka":0.5,"gokigen":0.5,"love":0.0,"jewelry":0,"odekake":0,"fairy_growth":0,)"
                       R"("care_days":0,"evolution_time":"","evolution_value":0,"name":"","species":"",)"
                       R"("now_species":"","color":"","accessory_parent_list":[],"accessory_name_list":[],)"
                       R"("status_list":[0,0,0,0,0,0],"Species_y":[-3.91,-3.78,-3.47,)",
                       0),
            0u)
      << json;
  EXPECT_NE(json.find(R"(-3.02,-3.94],"use_teisizai":false})"), std::string::npos) << json;
  EXPECT_EQ(json.find("color_arr"), std::string::npos);
}

TEST_F(Records, CharacterReadBackKeepsDefaultsForMissingMembers) {
  SaveData::SetClass(save_keys::fairy(0), Character{});
  Character stored = SaveData::GetClass(save_keys::fairy(0), Character{});
  EXPECT_EQ(stored.status_list, std::vector<int>(6, 0));
  // The constructor already fills this list, so reading has to replace it. Appending the stored
  // values to the defaults would double the count.
  ASSERT_EQ(stored.Species_y.size(), 53u);
  EXPECT_EQ(stored.Species_y[34], -2.7f);
  // color_arr is not part of the stored text, so these five rows of a single 200 come from the
  // constructor.
  EXPECT_EQ(stored.color_arr, std::vector<std::vector<float>>(5, {200}));

  // A record is stored as plain JSON text, so a string set by hand can stand for one written with
  // fewer fields.
  SaveData::SetString(save_keys::fairy(1), R"({"onaka":0.25,"name":"ぷー","fairy_growth":2})");
  Character older = SaveData::GetClass(save_keys::fairy(1), Character{});
  EXPECT_EQ(older.onaka, 0.25f);
  EXPECT_EQ(older.name, "ぷー");
  EXPECT_EQ(older.fairy_growth, 2);
  EXPECT_EQ(older.gokigen, 0.5f);
  EXPECT_EQ(older.status_list, std::vector<int>(6, 0));
  EXPECT_EQ(older.Species_y.size(), 53u);
  EXPECT_FALSE(older.use_teisizai);
}

TEST(CharacterSpecies, IndexIsTheFirstMatchingRowsNumberMinusOne) {
  DataBase data;
  TableRows species = data.Zukan_list();
  ASSERT_EQ(species.at(5).at(0), "5");
  EXPECT_EQ(Character::Species_id(species[5][1]), 4);
  EXPECT_EQ(Character::Species_id(species[82][1]), 81);
  // A name that is not found gives 1, the same index as the row numbered 2, so callers cannot tell
  // the two apart by the result.
  EXPECT_EQ(Character::Species_id("どこにもいない"), 1);
  EXPECT_EQ(Character::Species_id(""), 1);
  EXPECT_EQ(Character::Species_id(species[5][1] + " "), 1);  // exact comparison

  ResourceRoot root;
  // Lookups read the table written here, so each Write has to come before the lookups meant for
  // it. Rows 2 and 3 share a name and the first wins: 2 - 1 = 1.
  root.Write("database/zukan_db.csv", "id,name\n1,ぴよ\n2,もこ\n3,もこ\n");
  EXPECT_EQ(Character::Species_id("もこ"), 1);
  EXPECT_EQ(Character::Species_id("ぴよ"), 0);

  // A damaged row is passed over with a log line, once however often it is looked past.
  const struct {
    const char* table;
    int moko;
  } damaged[] = {
      {"id,name\n1,ぴよ\n2\n3,もこ\n", 2},
      {"id,name\nx,もこ\n2,ぴよ\n3,もこ\n", 2},
      {"id,name\n-2147483648,もこ\n0,もこ\n4,もこ\n", 3},
      {"id,name\n1,ぴよ\n,\n", 1},
  };
  // The listener counts into this local by reference, so it has to be removed before the test
  // returns.
  int told = 0;
  const int listener = engine::Log::AddListener([&](engine::LogLevel, const std::string& line) {
    if (line.starts_with("zukan_db:")) ++told;
  });
  // In the first table the row "2" has no name, so the match is row 3 and the index 2. In the
  // third, the numbers -2147483648 and 0 are passed over and row 4 gives 3. The last has no match
  // and falls back to 1.
  for (const auto& c : damaged) {
    root.Write("database/zukan_db.csv", c.table);
    EXPECT_EQ(Character::Species_id("もこ"), c.moko) << c.table;
    EXPECT_EQ(Character::Species_id("もこ"), c.moko) << c.table;
  }
  engine::Log::RemoveListener(listener);
  // Eight lookups over four tables leave four lines, so repeating a lookup adds none.
  EXPECT_EQ(told, 4);
}

TEST_F(Records, WordsDefaultsAndTheSetAFairyUses) {
  Words words = SaveData::GetClass(save_keys::Words, Words{});
  EXPECT_EQ(words.Words_food, std::vector<std::string>{"もも"});
  EXPECT_EQ(words.Words_surukoto, std::vector<std::string>{"あそび"});
  EXPECT_EQ(words.Words_place, std::vector<std::string>{"雲の上"});
  ASSERT_EQ(words.Words_tokubetu.size(), 10u);
  ASSERT_EQ(words.Words_tokubetu_mae.size(), 10u);
  EXPECT_EQ(words.Words_tokubetu[0], "おはよう");
  EXPECT_EQ(words.Words_tokubetu[9], "おかえりなさい");
  EXPECT_EQ(words.Words_tokubetu_mae[0], "あいさつ(朝)：");
  EXPECT_EQ(words.Words_tokubetu_mae[8], "帰ったとき：");
  for (const std::string& label : words.Words_tokubetu_mae)
    EXPECT_TRUE(label.ends_with("：")) << label;
  EXPECT_EQ(record_json::Dump(Words{}).rfind(R"({"Words_food":["もも"],"Words_surukoto":["あそび"],)", 0),
            0u);

  // A fairy uses the shared set until its own flag is 1. A flag of 0.5 does not switch it, and the
  // flag of fairy 2 leaves fairy 3 on the shared set.
  EXPECT_EQ(Words::Key_for(2), "Words");
  SaveData::SetFloat(save_keys::tango_kobetu(2), 0.5f);
  EXPECT_EQ(Words::Key_for(2), "Words");
  SaveData::SetFloat(save_keys::tango_kobetu(2), 1);
  EXPECT_EQ(Words::Key_for(2), "Words2");
  EXPECT_EQ(Words::Key_for(3), "Words");
}

TEST_F(Records, WalletClampsWhatIsWrittenAndReadsWhatIsStored) {
  Moneys money;
  EXPECT_EQ(money.Coin(), 0);
  money.Coin(1000000);
  // Reading with -1 as the fallback tells a stored 0 from a key that was never written.
  EXPECT_EQ(SaveData::GetInt("coin", -1), 999999);
  money.Coin(-20);
  EXPECT_EQ(SaveData::GetInt("coin", -1), 0);
  // Each sum reads the store and writes it back, so 0 + 20 and then 20 + 5 must end at 25.
  money.Seisyouseki(money.Seisyouseki() + 20);
  money.Seisyouseki(money.Seisyouseki() + 5);
  EXPECT_EQ(SaveData::GetInt("seisyouseki", -1), 25);
  money.Seisyouseki(2000000);
  EXPECT_EQ(money.Seisyouseki(), 999999);

  SaveData::SetInt("coin", 1234567);  // another writer's value is read as it is
  EXPECT_EQ(money.Coin(), 1234567);
  // A new wallet sees the same amount, so the value lives in the store and not in the object.
  EXPECT_EQ(Moneys().Coin(), 1234567);
}

TEST(LootTables, WeightsOfEveryPlace) {
  auto total = [](const Tanken_List::Table& table) {
    // Each row is a food number followed by its weight; the sum is what a single weight is
    // measured against.
    return std::accumulate(table.begin(), table.end(), 0, [](int sum, auto row) { return sum + row[1]; });
  };
  // Adds up the rows of one food instead of stopping at the first, so a food listed more than once
  // is counted in full.
  auto weightOf = [](const Tanken_List::Table& table, int food) {
    int weight = 0;
    for (auto row : table)
      if (row[0] == food) weight += row[1];
    return weight;
  };
  Tanken_List loot;
  EXPECT_EQ(total(loot.Kazan_l), 28);
  EXPECT_EQ(total(loot.Sougen_l), 18);
  EXPECT_EQ(total(loot.Mori_l), 25);
  EXPECT_EQ(total(loot.Mati_l), 21);
  EXPECT_EQ(total(loot.Umi_l), 15);
  EXPECT_EQ(weightOf(loot.Umi_l, 19), 4);  // food 19 with 4/15 at the sea
  EXPECT_EQ(weightOf(loot.Kazan_l, 3), 5);
  EXPECT_EQ(loot.Mati_l.size(), 14u);
  EXPECT_EQ(loot.Mati_l.front(), (std::array<int, 2>{1, 3}));
  EXPECT_EQ(loot.Mori_l.back(), (std::array<int, 2>{25, 2}));
}

TEST(SaveKeys, SlotKeysArePrefixAndPlainDecimal) {
  EXPECT_EQ(save_keys::kabegami(10), "kabegami10");
  EXPECT_EQ(save_keys::interior_name_list(10), "interior_name_list10");
  EXPECT_EQ(save_keys::interior(10, 0), "interior10_0");
  // The underscore keeps two numbers apart: without it, slots 1 and 12 would spell the same key as
  // 11 and 2.
  EXPECT_EQ(save_keys::interior(10, 1), "interior10_1");
  EXPECT_EQ(save_keys::fairy(2), "fairy2");
  EXPECT_EQ(save_keys::fairy_id(2), "fairy_id2");
  EXPECT_EQ(save_keys::Words_of(2), "Words2");
  EXPECT_EQ(save_keys::tango_kobetu(2), "tango_kobetu2");
  EXPECT_EQ(save_keys::accessory(3, 12), "accessory3_12");
}

}  // namespace
