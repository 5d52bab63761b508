/*
 * Runs purchases through the shop scene and checks what each one pays, grants, announces and
 * saves. A case fills the store, builds the scene with OpenShop, reaches the dialog with
 * OpenDialog and confirms with ConfirmBuy, which steps 0.7 s because a buy completes 600 ms after
 * the button. OpenShop writes the fixture's fairy into slot 0, so changes to that fairy must come
 * before it. SavedInt drops the store in memory and reads the file again, so reads that follow it
 * also see saved values.
 */
#include "tests/collection/shop_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/store_contents.h"

namespace shop_test {
namespace {

TEST_F(ShopTest, BuyingFoodPaysAfterTheSoundAndPutsItFirstInTheNewestList) {
  // The counts are indexed by item id. The dialog starts at one and four steps make it five, so
  // {0, 2, 0} becomes {0, 7, 0}.
  SaveData::SetList<int>(save_keys::gohan_number, {0, 2, 0});
  // Item 1 is already in the newest list: it has to move to the front, giving {1, 2, 5}, without a
  // second entry.
  SaveData::SetList<int>(save_keys::sintyaku_gohan, {2, 1, 5});
  const int price = Price("ごはん", 1);
  SaveData::SetInt(save_keys::coin, 10 * price);
  OpenShop();
  OpenDialog("ごはん", 1);
  for (int i = 0; i < 4; ++i)
    driver.ClickButton("i_value/plus1");
  driver.ClickButton("kounyuu/kau");
  EXPECT_FALSE(driver.Shown("alert"));
  // The sound starts with the press, while the payment waits. The steps of 0.5 s and 0.2 s lie on
  // either side of the 600 ms.
  EXPECT_EQ(driver.audio().played().size(), 1u);
  driver.StepSeconds(0.5f);
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 10 * price);  // not paid before the 600 ms

  driver.StepSeconds(0.2f);
  EXPECT_EQ(driver.TextOf("coin_w/coin"), std::to_string(5 * price));
  EXPECT_EQ(SavedInt(save_keys::coin), 5 * price);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {}), (std::vector<int>{0, 7, 0}));
  EXPECT_EQ(SaveData::GetList<int>(save_keys::sintyaku_gohan, {}), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(driver.TextOf("itemtitle"), "");  // the list was rebuilt
  EXPECT_EQ(Shop().item_v, 1);
}

TEST_F(ShopTest, ABuyOfANewKindGrowsItsListsAndAStonePriceIsPaidInStones) {
  int id = 1;
  const TableRows table = Table("アクセサリー");
  while (table.at(id).at(5) != "1")
    ++id;  // a good priced in stones
  // Exactly the price, so a balance equal to the price must be enough and ends at 0.
  SaveData::SetInt(save_keys::seisyouseki, Price("アクセサリー", id));
  OpenShop();
  OpenDialog("アクセサリー", id);
  ConfirmBuy();
  EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, -1), 0);
  EXPECT_EQ(driver.TextOf("seisyouseki_w/seisyouseki"), "0");
  EXPECT_EQ(SaveData::GetInt(save_keys::coin, -1), 10000);
  std::vector<int> owned = SaveData::GetList<int>(save_keys::acce_number, {});
  // No list existed before, so it has to grow to id + 1 entries for the id to be a valid index.
  // The assertion guards owned[id] below.
  ASSERT_EQ(static_cast<int>(owned.size()), id + 1);
  EXPECT_EQ(owned[id], 1);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::sintyaku_acce, {}), std::vector<int>{id});
  EXPECT_FALSE(driver.Shown("alert/tarinai"));  // a stone buy is not announced as a reward
}

TEST_F(ShopTest, ABoughtWallpaperShowsItsMarkInTheRebuiltList) {
  OpenShop();
  OpenDialog("かべがみ", 2);
  ConfirmBuy();
  // The row is found by the item's display number, which need not equal its id, while the owned
  // count below is indexed by the id.
  EXPECT_TRUE(Row(PlaceOf("かべがみ", 2)).transform().Find("sumi")->gameObject()->activeSelf());
  EXPECT_EQ(SaveData::GetList<int>(save_keys::kabegami_number, {}).at(2), 1);
}

// Two buys confirmed within the wait both complete on their own goods.
TEST_F(ShopTest, ASecondBuyDuringTheWaitKeepsBothResults) {
  OpenShop();
  OpenDialog("ごはん", 1);
  driver.ClickButton("kounyuu/kau");
  driver.StepSeconds(0.3f);
  // Overwrites the shared selection while the first buy is pending. The first must work from what
  // it was confirmed with, or it would grant two of the interior good instead of one food.
  Shop().buy_category = "インテリア";
  Shop().buy_id = 1;
  Shop().item_v = 2;
  Shop().Shop_kounyu();
  // Now at 0.7 s: the first buy, due at 0.6 s, is done, and the second, confirmed at 0.3 s and due
  // at 0.9 s, is not. The next step goes past it.
  driver.StepSeconds(0.4f);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {}).at(1), 1);
  EXPECT_TRUE(SaveData::GetList<int>(save_keys::interior_number, {}).empty());
  driver.StepSeconds(0.3f);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::gohan_number, {}).at(1), 1);
  EXPECT_EQ(SaveData::GetList<int>(save_keys::interior_number, {}).at(1), 2);
  EXPECT_EQ(SavedInt(save_keys::coin), 10000 - Price("ごはん", 1) - 2 * Price("インテリア", 1));
}

TEST_F(ShopTest, SpecialGoodsAreRefusedWhenTheyCannotBeUsed) {
  struct Case {
    int id;
    int exploring;
    int growth;
    bool stopperUsed;
    const char* message;
  };
  // Goods 7, 2 and 13 are refused while exploring, and good 4 while not exploring. Growth 3
  // refuses 2 and 3; in the row where the stopper is also in use, the growth message wins.
  const Case cases[] = {
      {7, 1, 1, false, "今は使えません"},
      {2, 1, 1, false, "今は使えません"},
      {13, 1, 1, false, "今は使えません"},
      {4, 0, 1, false, "今は使えません"},
      {2, 0, 3, false, "最終段階のフェアリーには\n使えません"},
      {3, 0, 3, true, "最終段階のフェアリーには\n使えません"},
      {3, 0, 2, true, "すでに使っています"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SaveData::SetInt(save_keys::tanken_flug, c.exploring);
    // The wallet is filled well, so that a refusal cannot come from a lack of money.
    SaveData::SetInt(save_keys::coin, 100000);
    SaveData::SetInt(save_keys::seisyouseki, 100);
    fairy.fairy_growth = c.growth;
    fairy.use_teisizai = c.stopperUsed;
    OpenShop();
    OpenDialog("そのた", c.id);
    ConfirmBuy();
    EXPECT_TRUE(driver.Shown("alert/tarinai"));
    EXPECT_FALSE(driver.Shown("alert/kounyuu"));
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), 100000);
    EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), 100);
    EXPECT_EQ(driver.sceneName(), "ShopScene");
  }
}

// The goods that act on the fairy are handed to the home scene, saved, and the home scene opens.
TEST_F(ShopTest, FairyGoodsAreHandedOverToTheHomeScene) {
  struct Case {
    int id;
    int exploring;
    const char* key;
    int value;
  };
  const Case cases[] = {
      {7, 0, save_keys::use_liquid, 7},      {14, 0, save_keys::use_liquid, 14},
      {2, 0, save_keys::sokusinzai_flug, 1}, {3, 0, save_keys::teisizai_flug, 1},
      {4, 1, save_keys::megahon_flug, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A finished case leaves its flag and its payment in the store, so each case starts from an
    // emptied one.
    Afresh(100000, 100);
    SaveData::SetInt(save_keys::tanken_flug, c.exploring);
    OpenShop();
    OpenDialog("そのた", c.id);
    ConfirmBuy();
    EXPECT_EQ(driver.sceneName(), "MainScene");
    const int price = Price("そのた", c.id);
    // Column 5 tells the currency: "1" means stones. The other balance must stay untouched.
    const bool stones = Table("そのた").at(c.id).at(5) == "1";
    EXPECT_EQ(SavedInt(c.key), c.value);
    EXPECT_EQ(SaveData::GetInt(save_keys::coin, 0), stones ? 100000 : 100000 - price);
    EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), stones ? 100 - price : 100);
    EXPECT_EQ(SaveData::GetClass<Character>(save_keys::fairy(0), Character{}).name, fairy.name);
  }
}

TEST_F(ShopTest, TheStorageGrowsByOneAndThePlayerStaysInTheShop) {
  SaveData::SetInt(save_keys::hozonko_size, 3);
  SaveData::SetInt(save_keys::tanken_flug, 1);  // allowed while exploring
  OpenShop();
  OpenDialog("そのた", 1);
  ConfirmBuy();
  EXPECT_EQ(driver.sceneName(), "ShopScene");
  EXPECT_EQ(Message(), "保存庫が拡張されました！\n3→4");
  EXPECT_TRUE(driver.Shown("alert/tarinai"));
  EXPECT_EQ(SavedInt(save_keys::hozonko_size), 4);
  EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), 50 - Price("そのた", 1));
  driver.StepSeconds(1);
  EXPECT_TRUE(driver.Shown("alert/tarinai"));  // the message waits for the player
}

TEST_F(ShopTest, TheCoinExchangeStopsAtTheWalletsBound) {
  // Only 4999 below the bound of 999999. What the exchange gives beyond that is cut off, yet its
  // price in stones is still paid in full.
  SaveData::SetInt(save_keys::coin, 995000);
  OpenShop();
  OpenDialog("そのた", 12);
  ConfirmBuy();
  EXPECT_EQ(Message(), "交換できました！");
  EXPECT_EQ(driver.TextOf("coin_w/coin"), "999999");
  EXPECT_EQ(SavedInt(save_keys::coin), 999999);
  EXPECT_EQ(SaveData::GetInt(save_keys::seisyouseki, 0), 50 - Price("そのた", 12));
}

// A buy the save file does not take is neither paid nor granted, and says so; the shop goes on.
TEST_F(ShopTest, ABuyTheFileDoesNotTakeIsNeitherPaidNorGranted) {
  struct Case {
    const char* category;
    int id;
  };
  const Case cases[] = {{"ごはん", 1}, {"かべがみ", 2}, {"そのた", 1}, {"そのた", 12}, {"そのた", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.id));
    Afresh(100000, 100);
    SaveData::SetInt(save_keys::hozonko_size, 3);
    OpenShop();
    // Saves first so that the snapshot and the file agree. Comparing the whole store later also
    // catches a stray key that no single check names.
    SaveData::Save();
    const auto before = testing_support::StoreContents();
    OpenDialog(c.category, c.id);
    {
      // The braces limit the failing disk to this one buy, so the retry below can write again.
      testing_support::FullDisk full(0);
      ConfirmBuy();
    }
    EXPECT_EQ(driver.sceneName(), "ShopScene");
    EXPECT_EQ(Message(), "保存できませんでした");
    EXPECT_EQ(driver.TextOf("coin_w/coin"), "100000");
    EXPECT_EQ(driver.TextOf("seisyouseki_w/seisyouseki"), "100");
    EXPECT_EQ(testing_support::StoreContents(), before);
    driver.Step();
    EXPECT_EQ(Message(), "保存できませんでした");  // not taken for a reward by the wallet watch

    // The shop still buys once the disk has room.
    driver.ClickButton("alert/tarinai/tojiru");
    OpenDialog(c.category, c.id);
    ConfirmBuy();
    EXPECT_NE(testing_support::SavedContents(), before);
  }
}

}  // namespace
}  // namespace shop_test
