// The shape the game relies on in its packaged tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "model/data_base.h"
#include "model/tanken_list.h"

namespace {

// Loads the goods, species and loot tables through DataBase and Tanken_List and checks their ids,
// sprite names, prices, element gains and evolution order. GoodsTables pairs each goods table with
// a name, which SCOPED_TRACE adds to a failure to tell which table broke. Cells are read by fixed
// column number, and the first test states the least width those reads need. Row 0 is a header, so
// a row's index doubles as its id.
struct NamedTable {
  const char* name;
  TableRows rows;
};

// The order matters: the price and sprite test matches its folder list to these tables by
// position.
std::vector<NamedTable> GoodsTables() {
  DataBase data;
  return {{"gohan_db", data.Gohan_list()},
          {"acce_db", data.Acce_list()},
          {"interior_db", data.Interior_list()},
          {"kabegami_db", data.Kabegami_list()},
          {"sonota_db", data.Sonota_list()}};
}

// "folder/name" lines of the sprite list the art is drawn from.
std::set<std::string> SpriteList() {
  std::ifstream in(std::string(std::getenv("BLOOMHOLLOW_RESOURCES")) + "/sprites.txt");
  std::set<std::string> sprites;
  // A file that does not open ends this loop at once and leaves the set empty, so the sprite
  // lookups fail instead of passing unseen.
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') sprites.insert(line);
  }
  return sprites;
}

// all_of is true for an empty range, so the empty name has to be turned away first.
bool IsSpriteName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

TEST(Catalogue, EveryRowHasItsIdAndEnoughCells) {
  std::vector<NamedTable> tables = GoodsTables();
  tables.push_back({"zukan_db", DataBase().Zukan_list()});
  for (const NamedTable& table : tables) {
    SCOPED_TRACE(table.name);
    ASSERT_GE(table.rows.size(), 2u);
    // Species rows are read up to cell 14 + 7 = 21 and goods rows up to the display number in cell
    // 16, hence 22 and 17. The name is a char pointer, and the std::string makes this compare
    // text, not addresses.
    std::size_t cells = table.name == std::string("zukan_db") ? 22 : 17;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
      ASSERT_GE(table.rows[row].size(), cells) << "row " << row;
      if (row > 0) {
        EXPECT_EQ(DataBase::Int(table.rows[row][0]), static_cast<int>(row));
      }
    }
  }
}

TEST(Catalogue, GoodsHavePricesSpritesAndEachDisplayNumberOnce) {
  std::set<std::string> sprites = SpriteList();
  const char* folders[] = {"gohan/", "accessories/", "interior/", "kabegami/", "sonota/"};
  std::vector<NamedTable> tables = GoodsTables();
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const NamedTable& table = tables[t];
    SCOPED_TRACE(table.name);
    std::vector<int> display;
    std::set<std::string> names, sprite_names;
    for (std::size_t row = 1; row < table.rows.size(); ++row) {
      const std::vector<std::string>& cells = table.rows[row];
      EXPECT_TRUE(names.insert(cells[1]).second) << "name twice: " << cells[1];
      EXPECT_TRUE(IsSpriteName(cells[2])) << cells[2];
      EXPECT_TRUE(sprite_names.insert(cells[2]).second) << "sprite twice: " << cells[2];
      EXPECT_TRUE(sprites.count(folders[t] + cells[2])) << folders[t] << cells[2] << " is not in sprites.txt";
      EXPECT_FALSE(cells[3].empty()) << "no description in row " << row;
      EXPECT_GT(DataBase::Int(cells[4]), 0) << "price of row " << row;
      int currency = DataBase::Int(cells[5]);
      EXPECT_TRUE(currency == 0 || currency == 1) << "currency of row " << row;
      display.push_back(DataBase::Int(cells[16]));
    }
    // Sorted display numbers must run 1, 2, 3 with no gap or repeat. The numbers 3, 1, 2 pass,
    // while 1, 2, 2 fails at k = 2, where 3 is expected.
    std::sort(display.begin(), display.end());
    for (std::size_t k = 0; k < display.size(); ++k)
      EXPECT_EQ(display[k], static_cast<int>(k + 1));
  }
}

TEST(Catalogue, ShopHasEnoughOfEveryKind) {
  DataBase data;
  EXPECT_GE(data.Gohan_list().size(), 27u);
  EXPECT_GE(data.Acce_list().size(), 31u);
  EXPECT_GE(data.Interior_list().size(), 31u);
  EXPECT_GE(data.Kabegami_list().size(), 9u);
  EXPECT_EQ(data.Kabegami_list()[1][2], "haikei1");  // the wallpaper a new game owns
}

TEST(Catalogue, EveryElementCanBeRaisedAloneAndEveryLootIdIsAFood) {
  const std::set<std::string> elements = {"火", "空", "森", "水", "光", "闇"};
  TableRows foods = DataBase().Gohan_list();
  std::vector<bool> alone(6, false);
  int jewels = 0;
  std::set<std::string> tabs;
  for (std::size_t row = 1; row < foods.size(); ++row) {
    const std::vector<std::string>& cells = foods[row];
    EXPECT_TRUE(elements.count(cells[6])) << "row " << row << ": " << cells[6];
    tabs.insert(cells[6]);
    if (cells[7] == "宝石") ++jewels;
    DataBase::Float(cells[8]);
    DataBase::Float(cells[9]);
    std::vector<int> gains;
    for (int k = 0; k < 6; ++k)
      gains.push_back(DataBase::Int(cells[10 + k]));
    EXPECT_TRUE(std::all_of(gains.begin(), gains.end(), [](int g) { return g >= 0; })) << "row " << row;
    // A food that raises one element only lets the tree's later tests be reached without the earlier ones.
    for (int k = 0; k < 6; ++k) {
      // With five of six gains at 0 the positive one stands alone: 0, 0, 4, 0, 0, 0 marks element
      // 2, while 1, 0, 4, 0, 0, 0 has four zeros and marks none.
      if (gains[k] > 0 && std::count(gains.begin(), gains.end(), 0) == 5) alone[k] = true;
    }
  }
  // Equality also proves that each element has at least one food, which the per-row check above
  // can't show.
  EXPECT_EQ(tabs, elements);
  EXPECT_GE(jewels, 3);
  for (int k = 0; k < 6; ++k)
    EXPECT_TRUE(alone[k]) << "no food raises element " << k << " alone";

  Tanken_List loot;
  for (const Tanken_List::Table* table :
       {&loot.Kazan_l, &loot.Sougen_l, &loot.Mori_l, &loot.Mati_l, &loot.Umi_l}) {
    for (auto [food, weight] : *table) {
      // Loot ids are row indices into the food table, where 0 is the header and the size is one
      // past the last food.
      EXPECT_GE(food, 1);
      EXPECT_LT(food, static_cast<int>(foods.size()));
    }
  }
}

TEST(Catalogue, SpecialGoodsKeepTheirMeanings) {
  TableRows goods = DataBase().Sonota_list();
  // Header plus ids 1 to 14. This has to be an ASSERT, because the rows below are picked directly
  // by id.
  ASSERT_EQ(goods.size(), 15u);
  struct Good {
    int id;
    const char* sprite;
    bool liquid;
  };
  // A null sprite leaves the sprite name open and checks only the display place. All 14 ids are
  // listed, nine of them liquid, which exactly fills display places 5 to 13.
  const Good fixed[] = {{2, "sokusinzai", false}, {3, "teisizai", false},    {5, "rikidaka", true},
                        {6, "rikidao", true},     {7, "rikidkiiro", true},   {8, "rikidmurasaki", true},
                        {9, "rikidmidori", true}, {10, "rikidhai", true},    {11, "rikidbreach", true},
                        {13, "rikidpink", true},  {14, "rikidorange", true}, {1, nullptr, false},
                        {4, nullptr, false},      {12, nullptr, false}};
  for (const Good& good : fixed) {
    const std::vector<std::string>& cells = goods[good.id];
    if (good.sprite != nullptr) {
      EXPECT_EQ(cells[2], good.sprite) << "id " << good.id;
    }
    int display = DataBase::Int(cells[16]);
    EXPECT_EQ(display >= 5 && display <= 13, good.liquid) << "id " << good.id << " shows at " << display;
  }
}

TEST(Catalogue, SpeciesFollowTheEggFamiliesAndTheirTree) {
  TableRows species = DataBase().Zukan_list();
  ASSERT_EQ(species.size(), 83u);
  struct Family {
    const char* egg;
    int first, last;
  };
  const Family families[] = {{"うみあわたまご", 1, 11},  {"とげとげたまご", 12, 24},
                             {"ぴよぴよたまご", 25, 39}, {"ぽわわんたまご", 40, 52},
                             {"ぱかぱかたまご", 53, 67}, {"がおがおたまご", 68, 82}};
  std::set<std::string> names, triggers, prefixes;
  for (const Family& family : families) {
    SCOPED_TRACE(family.egg);
    // The first stage hatches from the egg; then each second stage is followed by the final stage it
    // becomes.
    EXPECT_NE(species[family.first][3].find(family.egg), std::string::npos) << species[family.first][3];
    std::string prefix = species[family.first][2];
    // Cuts the trailing digits, so pi1 gives pi. For a trigger made of digits alone,
    // find_last_not_of returns npos, npos + 1 wraps to 0 and the prefix becomes empty.
    prefix.erase(prefix.find_last_not_of("0123456789") + 1);
    EXPECT_TRUE(prefixes.insert(prefix).second) << "families share the trigger prefix " << prefix;
    for (int n = family.first; n <= family.last; ++n) {
      const std::vector<std::string>& cells = species[n];
      EXPECT_EQ(cells[2].rfind(prefix, 0), 0u) << "species " << n << " trigger " << cells[2];
      if (n > family.first) {
        // Odd distances from the first species are first evolutions and even ones second
        // evolutions: in the family 12 to 24, species 13 is a first and 14 a second.
        const char* stage = (n - family.first) % 2 == 1 ? "1回目の進化" : "2回目の進化";
        EXPECT_NE(cells[3].find(stage), std::string::npos) << "species " << n << ": " << cells[3];
      }
    }
  }
  for (std::size_t n = 1; n < species.size(); ++n) {
    const std::vector<std::string>& cells = species[n];
    SCOPED_TRACE("species " + std::to_string(n));
    EXPECT_TRUE(names.insert(cells[1]).second) << "name twice: " << cells[1];
    EXPECT_TRUE(IsSpriteName(cells[2])) << cells[2];
    EXPECT_TRUE(triggers.insert(cells[2]).second) << "trigger twice: " << cells[2];
    EXPECT_FALSE(cells[4].empty());
    float y = DataBase::Float(cells[5]);
    EXPECT_TRUE(y >= -4.4f && y <= -2.2f) << y;  // the feet on the floor, the bubble above the head
    for (int k = 0; k < 8; ++k) {
      float hue = DataBase::Float(cells[6 + k]);
      float sat = DataBase::Float(cells[14 + k]);
      EXPECT_TRUE(hue >= -180 && hue <= 180) << "hue " << k << ": " << hue;
      EXPECT_TRUE(sat >= 0 && sat <= 2) << "saturation " << k << ": " << sat;
      EXPECT_EQ(sat < 0.1f, k == 5) << "only 灰 is grey, colour " << k;  // 赤 青 黄 紫 緑 灰 桃 橙
    }
  }
}

}  // namespace
