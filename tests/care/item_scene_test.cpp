// The item bag, run headless: the two sorts, the details, the sale panel and selling.
#include <gtest/gtest.h>

#include <algorithm>

#include "care/item_start.h"
#include "model/item_data.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "tests/care/care_fixture.h"

namespace {

using engine::GameObject;

class ItemSceneTest : public care_test::CareTest {
 protected:
  // Owned counts by id for a kind's key (the rest of its table owned 0), and its newest-first ids.
  void Own(const char* key, const char* newestKey, std::vector<std::pair<int, int>> owned,
           std::vector<int> newest) {
    std::vector<int> counts(40, 0);
    for (auto [id, n] : owned)
      counts[id] = n;
    SaveData::SetList(key, counts);
    SaveData::SetList(newestKey, newest);
  }
  void OwnFood(std::vector<std::pair<int, int>> owned, std::vector<int> newest = {}) {
    Own(save_keys::gohan_number, save_keys::sintyaku_gohan, std::move(owned), std::move(newest));
  }
  void Open() {
    driver.LoadScene("ItemScene");
    driver.Step();
  }
  std::vector<int> ListedIds() {
    std::vector<int> ids;
    for (const std::string& name : RowNames())
      ids.push_back(GameObject::FindOrThrow(name).GetComponent<ItemData>()->id);
    return ids;
  }
  void Click(std::string_view button) {
    driver.ClickButton(button);
    driver.Step();
  }
  // A tap as a player makes it, a moment after the last (the rows wait a moment after the panel closed).
  void TapRowAndWait(const std::string& row) {
    driver.StepSeconds(0.2f);
    driver.Tap(row);
    driver.StepSeconds(0.3f);
  }
  // Two taps on a row: select, then open the sale panel.
  void OpenSale(const std::string& row) {
    TapRowAndWait(row);
    TapRowAndWait(row);
  }
  ItemStart& Start() { return *GameObject::FindOrThrow("startscript").GetComponent<ItemStart>(); }
  std::vector<int> FoodCounts() { return SaveData::GetList<int>(save_keys::gohan_number, {}); }
  std::vector<int> FoodNewest() { return SaveData::GetList<int>(save_keys::sintyaku_gohan, {}); }
};

TEST(ItemStart, UnitPriceIsHalfTheCoinsOr200PerStone) {
  auto row = [](std::string price, std::string currency) {
    std::vector<std::string> r(17);
    r[4] = std::move(price);
    r[5] = std::move(currency);
    return r;
  };
  EXPECT_EQ(ItemStart::UnitPrice(row("150", "0")), 75);
  EXPECT_EQ(ItemStart::UnitPrice(row("75", "0")), 37);
  EXPECT_EQ(ItemStart::UnitPrice(row("3", "1")), 600);
  EXPECT_EQ(ItemStart::UnitPrice(row("2147483647", "1")), 2147483647) << "held, not wrapped round";
  EXPECT_EQ(ItemStart::UnitPrice(row("-2147483648", "1")), -2147483647 - 1);
}

TEST_F(ItemSceneTest, NewestFirstThenCatalogueOrderSkippingWhatIsNotOwned) {
  // 5 (display 1) and 3 (display 3) newest; 8 is listed as newest but no longer owned.
  OwnFood({{1, 1}, {3, 2}, {5, 1}, {7, 1}, {10, 4}}, {5, 8, 3});
  Open();
  EXPECT_EQ(ListedIds(), (std::vector<int>{5, 3, 1, 7, 10}));
  EXPECT_EQ(GameObject::FindOrThrow("新着").GetComponent<engine::Image>()->color,
            (engine::Color{0.7f, 0.7f, 0.9f, 1}));
  Click("番号");
  // display numbers: 5 -> 1, 3 -> 3, 10 -> 4, 7 -> 16, 1 -> 23
  EXPECT_EQ(ListedIds(), (std::vector<int>{5, 3, 10, 7, 1}));
  EXPECT_EQ(GameObject::FindOrThrow("新着").GetComponent<engine::Image>()->color, engine::Color::white());
  EXPECT_EQ(driver.TextOf("items (3)/value"), "×4");
}

TEST_F(ItemSceneTest, KindTabsShowTheirOwnThingsWithTheirSprites) {
  OwnFood({{2, 1}});
  Own(save_keys::acce_number, save_keys::sintyaku_acce, {{1, 1}, {2, 3}}, {2});
  Open();
  Click("アクセサリー");
  EXPECT_EQ(ListedIds(), (std::vector<int>{2, 1}));
  EXPECT_EQ(GameObject::FindOrThrow("items (1)/icon").GetComponent<engine::Image>()->sprite->path,
            "accessories/ribon_ao");
  EXPECT_EQ(GameObject::FindOrThrow("items (1)").GetComponent<ItemData>()->category, "アクセサリー");
  Click("かべがみ");
  EXPECT_TRUE(RowNames().empty());
}

TEST_F(ItemSceneTest, SellingSomeOfAFoodPaysAndKeepsItSellingTheLastRemovesIt) {
  SaveData::SetInt(save_keys::coin, 1000);
  OwnFood({{2, 5}, {7, 1}}, {2, 7});  // itigo 60 coins -> 30 each; ringo
  Open();
  EXPECT_EQ(driver.TextOf("coin_w/coin"), "1000");
  TapRowAndWait("items (1)");
  EXPECT_EQ(driver.TextOf("name_window/itemtitle"), "いちご");
  EXPECT_EQ(driver.TextOf("setumei_w/gohanjousyou/forest"), "森：3");
  EXPECT_FALSE(driver.Shown("Canvas2/alert"));
  TapRowAndWait("items (1)");
  ASSERT_TRUE(driver.Shown("Canvas2/alert/kounyuu"));
  EXPECT_FALSE(driver.Shown("Canvas2/alert/nobaikyaku"));
  EXPECT_EQ(driver.TextOf("Canvas2/alert/kounyuu"), "いちご(売値：30)\n売却しますか？");
  EXPECT_EQ(driver.TextOf("kounyuu/value"), "0こ");

  // The quantity stays within 0 and the stock.
  Click("minus");
  EXPECT_EQ(driver.TextOf("kounyuu/value"), "0こ");
  for (int i = 0; i < 7; ++i)
    Click("plus");
  EXPECT_EQ(driver.TextOf("kounyuu/value"), "5こ");
  Click("minus");
  Click("minus");
  EXPECT_EQ(driver.TextOf("kounyuu/value"), "3こ");

  Click("baikyaku");
  EXPECT_FALSE(driver.Shown("Canvas2/alert"));
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 1090);
  EXPECT_EQ(driver.TextOf("coin_w/coin"), "1090");
  EXPECT_EQ(FoodCounts()[2], 2);
  EXPECT_EQ(FoodNewest(), (std::vector<int>{2, 7}));
  EXPECT_EQ(driver.audio().played().size(), 1u);
  EXPECT_EQ(driver.TextOf("name_window/itemtitle"), "");  // the rebuild clears the details

  // The sale is on disk.
  SaveData::Unload();
  EXPECT_EQ(FoodCounts()[2], 2);

  OpenSale("items (1)");
  Click("all");
  EXPECT_EQ(driver.TextOf("kounyuu/value"), "2こ");
  Click("baikyaku");
  EXPECT_EQ(FoodCounts()[2], 0);
  EXPECT_EQ(FoodNewest(), (std::vector<int>{7}));
  EXPECT_EQ(ListedIds(), (std::vector<int>{7}));
}

TEST_F(ItemSceneTest, ASaleTheFileDoesNotTakeKeepsTheFoodAndTheCoins) {
  SaveData::SetInt(save_keys::coin, 1000);
  OwnFood({{2, 5}}, {2});
  Open();
  SaveData::Save();
  const auto before = testing_support::StoreContents();
  OpenSale("items (1)");
  Click("all");
  {
    testing_support::FullDisk full(0);
    Click("baikyaku");
  }
  EXPECT_TRUE(driver.Shown("Canvas2/alert/notice"));
  EXPECT_EQ(driver.TextOf("Canvas2/alert/notice/message"), "保存できませんでした");
  EXPECT_EQ(driver.TextOf("coin_w/coin"), "1000");
  EXPECT_EQ(testing_support::StoreContents(), before);
  Click("notice/tojiru");
  EXPECT_FALSE(driver.Shown("Canvas2/alert"));
  EXPECT_EQ(ListedIds(), (std::vector<int>{2}));
  // The next sale sells what the bag holds, once.
  OpenSale("items (1)");
  Click("all");
  Click("baikyaku");
  EXPECT_EQ(testing_support::SavedContents().size(), before.size());
  EXPECT_EQ(FoodCounts()[2], 0);
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0),
            1000 + 5 * ItemStart::UnitPrice(DataBase{}.Gohan_list().at(2)));
}

// Coins and stocks an edited save left at the int's end: a sale pays up to the wallet's cap and takes the
// food, instead of wrapping the sum round to no coins at all.
TEST_F(ItemSceneTest, ASaleOnNumbersAtTheIntsEndsPaysUpToTheCap) {
  constexpr int kMax = 2147483647;
  const struct { int coins, owned; } cases[] = {{kMax, 5}, {1000, kMax}, {0, kMax}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coins << " " << c.owned);
    SaveData::SetInt(save_keys::coin, c.coins);
    SaveData::SetInt(save_keys::seisyouseki, c.coins);
    OwnFood({{2, c.owned}}, {2});
    Open();
    // The balances and the count, each on one line inside its frame.
    for (const char* label : {"coin_w/coin", "seisyouseki_w/seisyouseki", "items (1)/value"}) {
      const auto lines = driver.DrawnBoxes(GameObject::FindOrThrow(label).name);
      ASSERT_EQ(lines.size(), 1u) << label;
      EXPECT_TRUE(testing_support::Inside(lines[0], driver.ScreenRectOf(label))) << label;
    }
    OpenSale("items (1)");
    Click("all");
    Click("baikyaku");
    EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 999999);
    EXPECT_EQ(driver.TextOf("coin_w/coin"), "999999");
    EXPECT_EQ(FoodCounts()[2], 0);
    EXPECT_TRUE(driver.Errors().empty());
  }
}

TEST_F(ItemSceneTest, ConfirmingNothingClosesThePanelAndChangesNothing) {
  SaveData::SetInt(save_keys::coin, 50);
  OwnFood({{2, 5}});
  Open();
  OpenSale("items (1)");
  Click("baikyaku");
  EXPECT_FALSE(driver.Shown("Canvas2/alert"));
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 50);
  EXPECT_EQ(FoodCounts()[2], 5);
}

TEST_F(ItemSceneTest, OtherKindsCannotBeSoldAndTheOpenPanelBlocksTheRows) {
  SaveData::SetInt(save_keys::coin, 50);
  Own(save_keys::acce_number, save_keys::sintyaku_acce, {{1, 1}, {2, 3}}, {});
  Open();
  Click("アクセサリー");
  OpenSale("items (1)");
  EXPECT_TRUE(driver.Shown("Canvas2/alert/nobaikyaku"));
  EXPECT_FALSE(driver.Shown("Canvas2/alert/kounyuu"));

  // While it is open a row ignores taps, even when called past the shade.
  engine::PointerEventData e;
  GameObject& row = GameObject::FindOrThrow("items (2)");
  for (auto* b : row.GetComponents<engine::Behaviour>()) {
    b->OnPointerDown(e);
    b->OnPointerUp(e);
  }
  driver.StepSeconds(0.3f);
  EXPECT_EQ(driver.TextOf("name_window/itemtitle"), "あかいリボン");

  Click("tojiru");
  EXPECT_FALSE(driver.Shown("Canvas2/alert"));
  TapRowAndWait("items (2)");
  EXPECT_EQ(driver.TextOf("name_window/itemtitle"), "あおいリボン");
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 50);
}

// A quick double tap on the sale panel's buttons: the second press lands on the rows the panel covered and
// neither selects one nor opens the panel again.
TEST_F(ItemSceneTest, ADoubleTapOnThePanelsButtonsReachesNoRowBehindIt) {
  OwnFood({{1, 3}, {2, 5}, {3, 2}, {5, 1}, {7, 1}, {10, 4}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}});
  for (const char* button : {"yameru", "baikyaku"}) {
    SCOPED_TRACE(button);
    Open();
    OpenSale("items (1)");
    // A point of the button over a row.
    const engine::Vector2 at =
        driver.ScreenPointOf(std::string("kounyuu/") + button) + engine::Vector2{0, 30};
    ASSERT_TRUE(
        testing_support::Inside({at.x, at.y, 1, 1}, driver.ScreenRectOf(std::string("kounyuu/") + button)));
    driver.TapAt(at);
    driver.TapAt(at);
    driver.StepSeconds(0.3f);
    EXPECT_FALSE(driver.Shown("Canvas2/alert"));
    // Cancelled, the food stays selected; sold, the list is built again and nothing is.
    const std::string selected = button == std::string("yameru") ? "items (1)" : "";
    for (const std::string& row : RowNames())
      EXPECT_EQ(AlphaOf(row) == 1.0f, row == selected) << row;
  }
}

// Taps quicker than the 0.2 s step: the selected food tapped and then another food, or the selected one
// again, before the sale panel opened. The panel opens once, for the food tapped first, and the other row's
// tap, made before the panel covered it, neither moves the selection nor starts the quantity again.
TEST_F(ItemSceneTest, TapsInsideTheStepOpenTheSalePanelOnceForTheFoodTappedFirst) {
  OwnFood({{2, 5}, {7, 3}}, {2, 7});  // itigo, then ringo
  for (const char* second : {"items (2)", "items (1)"}) {
    SCOPED_TRACE(second);
    const std::vector<int> before = FoodCounts();
    Open();
    TapRowAndWait("items (1)");
    driver.Tap("items (1)");
    driver.Step(5);
    driver.Tap(second);
    driver.StepSeconds(0.1f);
    ASSERT_TRUE(driver.Shown("Canvas2/alert/kounyuu"));
    Click("plus");
    driver.StepSeconds(0.3f);
    EXPECT_EQ(driver.TextOf("Canvas2/alert/kounyuu"), "いちご(売値：30)\n売却しますか？");
    EXPECT_EQ(driver.TextOf("kounyuu/value"), "1こ");
    EXPECT_EQ(driver.TextOf("name_window/itemtitle"), "いちご");
    EXPECT_EQ(AlphaOf("items (1)"), 1.0f);
    EXPECT_NE(AlphaOf("items (2)"), 1.0f);
    Click("baikyaku");
    EXPECT_EQ(FoodCounts()[2], before[2] - 1);
    EXPECT_EQ(FoodCounts()[7], before[7]);
  }
}

TEST_F(ItemSceneTest, CancellingTheSaleClosesThePanelAndTheBackKeyLeaves) {
  OwnFood({{2, 5}});
  Open();
  OpenSale("items (1)");
  Click("yameru");
  EXPECT_FALSE(driver.Shown("Canvas2/alert"));
  EXPECT_EQ(FoodCounts()[2], 5);
  driver.PressBack();
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
}

// A newest-first list that an edited save left damaged: each food is shown once (a list of 100 000 copies
// of one id builds one row, not 100 000), an unreadable text shows the foods in table order with one log
// line however often the list is drawn, and a sale leaves that text as it was stored.
TEST_F(ItemSceneTest, ADamagedNewestListShowsEachFoodOnceAndIsLeftAsStored) {
  const std::string copies = care_test::Copies(7, 100000);
  const struct {
    std::string stored;
    std::vector<int> listed;
    bool readable;
  } cases[] = {
      {"abc", {2, 5, 7}, false},
      {"{\"target\":{}}", {2, 5, 7}, false},
      {"{\"target\":[7,2", {2, 5, 7}, false},
      {"{\"target\":[\"7\"]}", {2, 5, 7}, false},
      {copies, {7, 2, 5}, true},
      {"{\"target\":[2147483647,-2147483648,5,5,7,5]}", {5, 7, 2}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.substr(0, 30));
    SaveData::SetInt(save_keys::coin, 1000);
    OwnFood({{2, 2}, {5, 1}, {7, 1}});
    SaveData::SetString(save_keys::sintyaku_gohan, c.stored);
    driver.ClearLog();
    Open();
    EXPECT_EQ(ListedIds(), c.listed);
    Click("番号");
    Click("新着");
    EXPECT_EQ(ListedIds(), c.listed);
    EXPECT_EQ(driver.Logged("sintyaku_gohan"), c.readable ? 0 : 1);
    EXPECT_TRUE(driver.Errors().empty());

    // Selling the last itigo (30 coins each).
    const auto at = std::find(c.listed.begin(), c.listed.end(), 2) - c.listed.begin();
    OpenSale("items (" + std::to_string(at + 1) + ")");
    Click("all");
    Click("baikyaku");
    EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 1060);
    EXPECT_EQ(FoodCounts()[2], 0);
    if (!c.readable) {
      EXPECT_EQ(SaveData::GetString(save_keys::sintyaku_gohan, ""), c.stored);
    }
  }
}

// An accessory table damaged on disk: the row it cannot read is left out with one log line, and the
// others are listed.
TEST_F(ItemSceneTest, AnItemTableRowItCannotReadIsLeftOut) {
  std::string table = engine::Resources::LoadTextOrThrow("database/acce_db");
  const std::size_t row2 = table.find("\n2,") + 1;
  table.replace(row2, table.find('\n', row2) - row2, "2,x");
  {
    const auto root = TablesWith("acce_db", table);
    Own(save_keys::acce_number, save_keys::sintyaku_acce, {{1, 1}, {2, 1}, {3, 1}}, {2, 3});
    Open();
    Click("アクセサリー");
    EXPECT_EQ(ListedIds(), (std::vector<int>{3, 1}));
    Click("番号");
    Click("新着");
    EXPECT_EQ(driver.Logged("row(s) without an id"), 1);
    EXPECT_TRUE(driver.Errors().empty());
  }
  engine::Resources::ClearCache();
}

}  // namespace
