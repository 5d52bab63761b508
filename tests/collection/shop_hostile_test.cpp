// The shop against a damaged save and a quick hand: balances and counts at the ends of the int's range,
// lists and records of the wrong type, and a second buy inside the 600 ms of the first.
#include <climits>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/collection/shop_fixture.h"
#include "tests/support/resource_root.h"

namespace shop_test {
namespace {

using ShopHostileTest = ShopTest;

constexpr char kCannot[] = "データが正しくないため\nできませんでした";

// Each damaged record is opened, the buy it touches is tried, and what the shop did is checked. The
// stored record that could not be read stays as it was.
TEST_F(ShopHostileTest, DamagedRecordsNeitherWrapNorWipeAndTheShopGoesOn) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::function<void()> act;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"stones at the int's end, then a video", [] { SaveData::SetInt(save_keys::seisyouseki, INT_MAX); },
       [this] {
         driver.ClickButton("RewardAlert");
         driver.ClickButton("movie/miru");
         driver.Step();
       },
       [this] {
         EXPECT_EQ(Message(), "獲得したよ！");
         EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), 999999);
         EXPECT_EQ(SaveData::GetInt(save_keys::rewardmovie_count, 0), 1);
       }},
      {"coins at the int's end, then the coin exchange", [] { SaveData::SetInt(save_keys::coin, INT_MAX); },
       [this] {
         OpenDialog("そのた", 12);
         ConfirmBuy();
       },
       [this] {
         EXPECT_EQ(Message(), "交換できました！");
         EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 999999);
       }},
      {"a storage at the int's end, then one more place",
       [] { SaveData::SetInt(save_keys::hozonko_size, INT_MAX); },
       [this] {
         OpenDialog("そのた", 1);
         ConfirmBuy();
       },
       [this] {
         EXPECT_EQ(SaveData::GetInt(save_keys::hozonko_size, 0), INT_MAX);
         EXPECT_EQ(Message(), "保存庫が拡張されました！\n2147483647→2147483647");
       }},
      {"a food owned the int's largest number of times",
       [] {
         std::vector<int> owned(10, 0);
         owned[1] = INT_MAX;
         SaveData::SetList(save_keys::gohan_number, owned);
       },
       [this] {
         OpenDialog("ごはん", 1);
         driver.ClickButton("kounyuu/i_value/plus1");
         ConfirmBuy();
       },
       [] {
         EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {}).at(1), INT_MAX);
         EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 10000 - Price("ごはん", 1));
       }},
      {"owned counts beyond any the game makes, in the details",
       [] {
         SaveData::SetList<int>(save_keys::gohan_number, {0, INT_MAX, -5});
       },
       [this] {
         // Ten digits ran out of the label onto a second line (five fit in the game's font).
         TapItem("ごはん", 1);
         EXPECT_EQ(driver.TextOf("syojisuu"), "所持数：99999");
       },
       [this] {
         TapItem("ごはん", 2);
         EXPECT_EQ(driver.TextOf("syojisuu"), "所持数：0");
         EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {}), (std::vector<int>{0, INT_MAX, -5}));
       }},
      {"owned foods stored as a text", [] { SaveData::SetString(save_keys::gohan_number, "abc"); },
       [this] {
         EXPECT_TRUE(engine::GameObject::Find("Contentinn/items (1)"));  // the goods are listed
         OpenDialog("ごはん", 1);
         ConfirmBuy();
       },
       [this] {
         EXPECT_EQ(Message(), kCannot);
         EXPECT_EQ(SaveData::GetString(save_keys::gohan_number, ""), "abc");
         EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 10000);
         EXPECT_EQ(driver.Logged("gohan_number"), 1);  // once, for the list and the buy
       }},
      {"the newest accessories stored as an object",
       [] { SaveData::SetString(save_keys::sintyaku_acce, R"({"target":{"a":1}})"); },
       [this] {
         OpenDialog("アクセサリー", 1);
         ConfirmBuy();
       },
       [this] {
         EXPECT_EQ(Message(), kCannot);
         EXPECT_EQ(SaveData::GetString(save_keys::sintyaku_acce, ""), R"({"target":{"a":1}})");
         EXPECT_TRUE(SaveData::GetList<int>(save_keys::acce_number, {}).empty());
         EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 10000);
       }},
      {"a fairy record that is no record, then a growth accelerator",
       [] { SaveData::SetString(save_keys::fairy(0), "[1,2]"); },
       [this] {
         EXPECT_TRUE(engine::GameObject::Find("Contentinn/items (1)"));
         OpenDialog("そのた", 2);
         ConfirmBuy();
       },
       [this] {
         EXPECT_EQ(Message(), kCannot);
         EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), 50);
         EXPECT_EQ(SaveData::GetString(save_keys::fairy(0), ""), "[1,2]");
       }},
      {"a fairy record that is no record, then a colour liquid",
       [] { SaveData::SetString(save_keys::fairy(0), "[1,2]"); },
       [this] {
         OpenDialog("そのた", 7);
         ConfirmBuy();
       },
       [this] {
         EXPECT_EQ(driver.sceneName(), "MainScene");
         EXPECT_EQ(SaveData::GetInt(save_keys::use_liquid, 0), 7);
         EXPECT_EQ(SaveData::GetString(save_keys::fairy(0), ""), "[1,2]");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::Clear();
    Wallet(10000, 50);
    SaveData::SetClass(save_keys::fairy(0), fairy);
    c.damage();
    driver.ClearLog();
    driver.LoadScene("ShopScene", collection_scenes::BuildShopScene);
    c.act();
    c.check();
    EXPECT_TRUE(driver.Errors().empty()) << testing::PrintToString(driver.Errors());
  }
}

// A second buy confirmed inside the wait of the first is paid from what the first left: a wallet that
// holds one is not charged for two.
TEST_F(ShopHostileTest, TwoQuickBuysThatTheWalletHoldsOnceBuyOnce) {
  const int price = Price("ごはん", 1);
  SaveData::SetInt(save_keys::coin, price + price / 2);
  OpenShop();
  OpenDialog("ごはん", 1);
  driver.ClickButton("kounyuu/kau");
  // The row is still lit: one tap opens the dialog again, well inside the 600 ms.
  TapItem("ごはん", 1);
  ASSERT_TRUE(driver.Shown("alert/kounyuu"));
  driver.ClickButton("kounyuu/kau");
  driver.StepSeconds(0.8f);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {}).at(1), 1);
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), price / 2);
  EXPECT_EQ(Message(), "たりないみたい…\nコインや精晶石をためてね");
  EXPECT_EQ(SavedInt(save_keys::coin), price / 2);
}

// A double tap on "かう": the second press came after the panel had closed, on the good's own row behind the
// button, and opened its buy dialog again. The rows now wait a moment after the panel closes.
TEST_F(ShopHostileTest, ADoubleTapOnTheBuyButtonBuysOnceAndOpensNoSecondDialog) {
  OpenShop();
  TapPlace(2);
  TapPlace(2);
  ASSERT_TRUE(driver.Shown("alert/kounyuu"));
  const engine::Vector2 buy = driver.ScreenPointOf("kounyuu/kau");
  ASSERT_TRUE(driver.ScreenRectOf("Contentinn/items (2)").Contains(buy));
  const int id = Shop().buy_id;
  driver.TapAt(buy);
  driver.TapAt(buy);
  driver.StepSeconds(1);
  EXPECT_FALSE(driver.Shown("alert"));
  EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {}).at(id), 1);
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 10000 - Price("ごはん", id));
}

// The video offer pressed inside a good's 0.2 s: the good's buy dialog replaced the offer the player asked
// for last. The offer stays; the good opens its dialog on the next tap.
TEST_F(ShopHostileTest, AVideoOfferAskedForInsideAGoodsWaitStaysOpen) {
  OpenShop();
  TapPlace(1);
  driver.Tap("Contentinn/items (1)");
  driver.ClickButton("RewardAlert");
  driver.StepSeconds(0.4f);
  EXPECT_TRUE(driver.Shown("alert/movie"));
  EXPECT_FALSE(driver.Shown("alert/kounyuu"));
  EXPECT_EQ(driver.TextOf("movie/movie_t"), "動画を見て精晶石を一つ\n受け取りますか？");
  driver.ClickButton("movie/yameru");
  TapPlace(1);
  EXPECT_TRUE(driver.Shown("alert/kounyuu"));
}

// The player confirms and leaves at once, inside the buy's 600 ms: the buy was lost with the scene (the sound
// played, nothing was paid or granted). It is made as the scene ends, once.
TEST_F(ShopHostileTest, ABuyConfirmedJustBeforeLeavingIsMadeOnce) {
  struct Case {
    const char* category;
    int id;
    const char* key;  // what the buy grants
    int granted;
  };
  const Case cases[] = {
      {"ごはん", 1, save_keys::gohan_number, 2},
      {"そのた", 1, save_keys::hozonko_size, 4},
      {"そのた", 7, save_keys::use_liquid, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.id));
    Afresh(10000, 50);
    SaveData::SetInt(save_keys::hozonko_size, 3);
    OpenShop();
    OpenDialog(c.category, c.id);
    if (std::string(c.category) == "ごはん") driver.ClickButton("kounyuu/i_value/plus1");
    const int quantity = std::string(c.category) == "ごはん" ? 2 : 1;
    driver.ClickButton("kounyuu/kau");
    driver.Step(3);
    driver.PressBack();
    driver.Step();
    ASSERT_EQ(driver.sceneName(), "MainScene");
    driver.StepSeconds(1);

    const int price = Price(c.category, c.id) * quantity;
    const bool stones = Table(c.category).at(c.id).at(5) == "1";
    auto granted = [&] {
      if (std::string(c.category) != "ごはん") return SaveData::GetInt(c.key, 0);
      const std::vector<int> owned = SaveData::GetList<int>(c.key, {});
      return static_cast<int>(owned.size()) > c.id ? owned[c.id] : 0;
    };
    SaveData::Unload();  // what the file holds
    EXPECT_EQ(granted(), c.granted);
    EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), stones ? 10000 : 10000 - price);
    EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), stones ? 50 - price : 50);
    // Back in the shop, nothing is bought again.
    OpenShop();
    driver.StepSeconds(1);
    EXPECT_EQ(granted(), c.granted);
    EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), stones ? 10000 : 10000 - price);
  }
}

// A buy dialog opened during the wait keeps the quantity the player set when the first buy completes.
TEST_F(ShopHostileTest, ADialogOpenedDuringTheWaitKeepsItsQuantity) {
  OpenShop();
  OpenDialog("ごはん", 1);
  driver.ClickButton("kounyuu/kau");
  TapItem("ごはん", 1);
  driver.ClickButton("kounyuu/i_value/plus1");
  driver.ClickButton("kounyuu/i_value/plus1");
  EXPECT_EQ(driver.TextOf("i_value_t"), "3こ");
  driver.StepSeconds(0.6f);  // the first buy completes behind the open dialog
  EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {}).at(1), 1);
  ConfirmBuy();
  EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {}).at(1), 4);
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 10000 - 4 * Price("ごはん", 1));
}

// The packaged tables in a resource root of the test's own, but for a food table of its own.
void PackagedTablesBesides(ResourceRoot& root, const std::string& foods) {
  for (const char* table : {"zukan_db", "acce_db", "interior_db", "kabegami_db", "sonota_db"}) {
    std::ifstream in(std::string(BLOOMHOLLOW_TEST_RESOURCES) + "/database/" + table + ".csv");
    std::stringstream text;
    text << in.rdbuf();
    root.Write(std::string("database/") + table + ".csv", text.str());
  }
  root.Write("database/gohan_db.csv", foods);
}

// A food table with rows it cannot read: a row without its columns, a price that is no number or below
// 0, ids that are not their row. The rows it can read are listed and sold; the others are left out
// with a log line each.
TEST_F(ShopHostileTest, ADamagedTableListsTheRowsItCanRead) {
  ResourceRoot root;
  PackagedTablesBesides(
      root,
      "id,name,sprite,description,price,currency,element,kind,onaka,gokigen,fire,sky,forest,water,dark,"
      "light,display\n"
      "1,パン,pan,x,80,0,光,りょうり,0.3,0.1,0,0,0,0,0,4,1\n"
      "2,みじかい,pan,x,60,0,光,りょうり,0.3,0.1,0,0,0,0,2\n"
      "3,ねだん,pan,x,abc,0,光,りょうり,0.3,0.1,0,0,0,0,0,4,3\n"
      "x,ばんごう,pan,x,80,0,光,りょうり,0.3,0.1,0,0,0,0,0,4,4\n"
      "9,べつのばんごう,pan,x,80,0,光,りょうり,0.3,0.1,0,0,0,0,0,4,5\n"
      "6,いちご,pan,x,70,0,光,りょうり,0.3,0.1,0,0,0,0,0,4,6\n"
      "7,おまけ,pan,x,-70,0,光,りょうり,0.3,0.1,0,0,0,0,0,4,7\n");
  OpenShop();
  driver.Step();
  std::vector<std::string> listed;
  for (engine::Transform* row : engine::GameObject::FindOrThrow("Contentinn").transform().children())
    listed.push_back(row->gameObject()->name);
  EXPECT_EQ(listed, (std::vector<std::string>{"items (1)", "items (6)"}));
  EXPECT_EQ(driver.Logged("the table row cannot be read"), 4);  // the short row has no place at all

  TapPlace(6);
  TapPlace(6);
  ConfirmBuy();
  EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {}).at(6), 1);
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 10000 - 70);
  EXPECT_EQ(driver.Logged("table cell is not a number"), 0);
}

// A good that costs nothing: the quantity steps as the stock allows, an empty wallet buys it, and the
// total stays 0.
TEST_F(ShopHostileTest, AGoodOfNoPriceStepsItsQuantityByTheStockAlone) {
  ResourceRoot root;
  PackagedTablesBesides(
      root,
      "id,name,sprite,description,price,currency,element,kind,onaka,gokigen,fire,sky,forest,"
      "water,dark,light,display\n"
      "1,パン,pan,x,0,0,光,りょうり,0.3,0.1,0,0,0,0,0,4,1\n");
  SaveData::SetInt(save_keys::coin, 0);
  SaveData::SetList<int>(save_keys::gohan_number, {0, 980});
  OpenShop();
  TapPlace(1);
  TapPlace(1);
  ASSERT_TRUE(driver.Shown("alert/kounyuu"));
  for (const char* step : {"plus10", "plus10", "plus10", "minus1"})
    driver.ClickButton(std::string("i_value/") + step);
  EXPECT_EQ(driver.TextOf("i_value/i_value_t"), "21こ");  // 1 + 10 + 10; then 21 + 980 is no longer below 999
  EXPECT_EQ(driver.TextOf("kounyuu/coin"), "0");
  ConfirmBuy();
  EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {}).at(1), 1001);
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, -1), 0);
}

// A food table of a hundred thousand goods: placing each good searched the whole table (minutes before the
// shop opened) and a row was built for every one. The places are found in one pass and the list shows its
// first thousand, with a log line; a good among them is bought as usual.
TEST_F(ShopHostileTest, AHugeTableOpensAtOnceAndListsItsFirstThousandPlaces) {
  std::string food =
      "id,name,sprite,description,price,currency,element,kind,onaka,gokigen,fire,sky,forest,water,dark,"
      "light,display\n";
  for (int i = 1; i <= 100000; ++i) {
    const std::string n = std::to_string(i);
    food += n + ",パン,pan,x,80,0,光,りょうり,0.3,0.1,0,0,0,0,0,4," + n + "\n";
  }
  ResourceRoot root;
  PackagedTablesBesides(root, food);
  OpenShop();
  driver.Step();
  EXPECT_EQ(engine::GameObject::FindOrThrow("Contentinn").transform().children().size(), 1000u);
  EXPECT_EQ(driver.Logged("ごはん has 100000 places; the list shows the first 1000"), 1);
  TapPlace(2);
  TapPlace(2);
  ConfirmBuy();
  EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {}).at(2), 1);
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 10000 - 80);
}

}  // namespace
}  // namespace shop_test
