/*
 * Drives the shop screen headlessly through the ShopTest fixture and checks what the player would
 * see. A test seeds SaveData or the fairy first, then calls OpenShop, since the screen is expected
 * to reflect the values stored by then. Taps and button clicks follow, and the assertions read
 * texts, sprites, object state or the draw commands of a frame. Expected names, prices and
 * positions mostly come from the goods tables, so they follow the data instead of being repeated
 * here.
 */
#include <cstdlib>
#include <utility>

#include "model/item_data.h"
#include "model/set_c.h"
#include "platform/engine/sprite_renderer.h"
#include "scenekit/menu_list.h"
#include "tests/collection/shop_fixture.h"

namespace shop_test {
namespace {

TEST_F(ShopTest, OpensOnTheFoodListWithTheWalletAndTheFairyHidden) {
  OpenShop();
  EXPECT_EQ(driver.TextOf("coin_w/coin"), "10000");
  EXPECT_EQ(driver.TextOf("seisyouseki_w/seisyouseki"), "50");
  EXPECT_EQ(engine::GameObject::FindOrThrow("ごはん").GetComponent<engine::Image>()->color,
            (engine::Color{0.7f, 1, 0.9f, 1}));
  EXPECT_EQ(engine::GameObject::FindOrThrow("そのた").GetComponent<engine::Image>()->color,
            engine::Color::white());
  EXPECT_EQ(Shop().item_v, 1);
  // Hidden means parked far away at z -15000; the frame stepped next confirms that no draw command
  // carries the object's name.
  EXPECT_EQ(engine::GameObject::FindOrThrow("kyara").transform().position().z, -15000);
  driver.Step();
  for (const engine::DrawCommand& c : driver.DrawCommands())
    EXPECT_NE(c.objectName, "kyara");
  EXPECT_FALSE(driver.Shown("alert"));
}

// Every list shows its goods in display-number order, with price, currency icon and item tag.
// The preview fairy wears what the fairy wears: every accessory, with its id and the tag of a worn one.
TEST_F(ShopTest, ThePreviewFairyWearsEveryAccessory) {
  // The two lists are parallel: entry 0 hangs under "head" and entry 1 directly under "kyara",
  // which gives the two different paths looked up below.
  fairy.accessory_parent_list = {"head", "kyara"};
  fairy.accessory_name_list = {"ribon_aka", "mugiwara"};
  // The seventh value is the id and the eighth supplies the number in the object's name: 1 and 22
  // here become id 1 on "i_items (22)".
  SaveData::SetList<float>(save_keys::accessory(0, 0), {0, 0.3f, 0, 1, 1, 1, 1, 22});
  SaveData::SetList<float>(save_keys::accessory(0, 1), {0, 0.5f, 0, 1, 1, 1, 3, 23});
  OpenShop();
  EXPECT_TRUE(driver.Errors().empty());
  for (auto [path, id] : {std::pair{"kyara/head/i_items (22)", 1}, std::pair{"kyara/i_items (23)", 3}}) {
    engine::GameObject& worn = engine::GameObject::FindOrThrow(path);
    EXPECT_TRUE(worn.CompareTag("acce")) << path;
    EXPECT_EQ(worn.GetComponent<ItemData>()->id, id) << path;
    EXPECT_TRUE(worn.GetComponent<engine::SpriteRenderer>()->sprite) << path;
  }
}

TEST_F(ShopTest, EveryCategoryListsItsGoodsInDisplayOrder) {
  OpenShop();
  for (const ShopCategory& kind : ShopStart::Categories()) {
    SCOPED_TRACE(kind.label);
    ShowTab(kind.label);
    const TableRows table = Table(kind.label);
    // Entry 0 of a table is not a good, so the list has one row fewer than the table and places
    // count from 1.
    ASSERT_EQ(engine::GameObject::FindOrThrow("Contentinn").transform().childCount(),
              static_cast<int>(table.size()) - 1);
    for (int place = 1; place < static_cast<int>(table.size()); ++place) {
      engine::GameObject& row = Row(place);
      auto* tag = row.GetComponent<ItemData>();
      ASSERT_NE(tag, nullptr);
      // The row's tag leads back to its table entry by id, because id and place may differ; column
      // 16 must then equal the place.
      const std::vector<std::string>& good = table.at(tag->id);
      EXPECT_EQ(DataBase::Int(good.at(16)), place);
      EXPECT_EQ(tag->category, kind.label);
      EXPECT_EQ(row.transform().Find("money")->gameObject()->GetComponent<engine::Text>()->text, good.at(4));
      auto* currency = row.transform().Find("m_icon")->gameObject()->GetComponent<engine::Image>();
      ASSERT_NE(currency->sprite, nullptr);
      // Column 5 chooses the currency: "1" means the stone icon, anything else the coin.
      EXPECT_EQ(currency->sprite->path, good.at(5) == "1" ? "icons/seisyouseki" : "icons/coin");
      EXPECT_FALSE(row.transform().Find("sumi")->gameObject()->activeSelf());
    }
  }
}

TEST_F(ShopTest, FirstTapSelectsAndShowsTheDetailsSecondTapOpensTheBuyDialog) {
  // Owned counts are indexed by item id, so slot 0 is filler and food 1 is owned four times.
  SaveData::SetList<int>(save_keys::gohan_number, {0, 4});
  OpenShop();
  const std::vector<std::string> food = Table("ごはん").at(1);
  const int place = PlaceOf("ごはん", 1);
  TapPlace(place);
  EXPECT_EQ(driver.TextOf("itemtitle"), food.at(1));
  // The description must contain real line breaks, and the two-character sequence of backslash and
  // n must not reach the screen.
  EXPECT_NE(driver.TextOf("setumei_w/setumei").find('\n'), std::string::npos);
  EXPECT_EQ(driver.TextOf("setumei_w/setumei").find("\\n"), std::string::npos);
  EXPECT_EQ(driver.TextOf("syojisuu"), "所持数：4");
  EXPECT_EQ(driver.TextOf("setumei_w/gohanjousyou/light"), "光：" + food.at(15));
  EXPECT_EQ(RowAlpha(place), 1);
  // Any row other than the selected one will do for the dimming check: row 2 if the food is at
  // place 1, otherwise row 1.
  EXPECT_FLOAT_EQ(RowAlpha(place == 1 ? 2 : 1), menu_list::kDimmedRow.a);
  EXPECT_FALSE(driver.Shown("alert"));

  TapPlace(place);
  ASSERT_TRUE(driver.Shown("alert/kounyuu"));
  EXPECT_FALSE(driver.Shown("alert/tarinai"));
  EXPECT_EQ(driver.TextOf("kounyuu/kounyuu_t"), food.at(1) + "\n購入しますか？");
  EXPECT_EQ(driver.TextOf("kounyuu/coin"), food.at(4));
  EXPECT_TRUE(driver.Shown("kounyuu/i_value"));
  EXPECT_EQ(driver.TextOf("i_value/i_value_t"), "1こ");
  EXPECT_EQ(Shop().buy_id, 1);
  EXPECT_EQ(Shop().buy_category, "ごはん");

  // Another tab clears the details; only food fills the gains.
  driver.ClickButton("kounyuu/yameru");
  EXPECT_FALSE(driver.Shown("alert"));
  ShowTab("アクセサリー");
  EXPECT_EQ(driver.TextOf("itemtitle"), "");
  TapItem("アクセサリー", 1);
  EXPECT_EQ(driver.TextOf("setumei_w/gohanjousyou/fire"), "");
  EXPECT_EQ(driver.TextOf("syojisuu"), "所持数：0");
}

TEST_F(ShopTest, SpecialGoodsAndWallpapersOpenTheDialogWithoutAQuantity) {
  OpenShop();
  OpenDialog("そのた", 1);
  ASSERT_TRUE(driver.Shown("alert/kounyuu"));
  EXPECT_FALSE(driver.Shown("kounyuu/i_value"));
  EXPECT_EQ(driver.TextOf("kounyuu/kounyuu_t"),
            Table("そのた").at(1).at(1) + "\n購入しますか？\n（購入と同時に使用します）");
  // Special goods show no owned count, so the text is empty rather than a zero.
  EXPECT_EQ(driver.TextOf("syojisuu"), "");
  EXPECT_EQ(engine::GameObject::FindOrThrow("kounyuu/coin_i").GetComponent<engine::Image>()->sprite->path,
            "icons/seisyouseki");
  driver.ClickButton("kounyuu/yameru");
  OpenDialog("かべがみ", 2);
  ASSERT_TRUE(driver.Shown("alert/kounyuu"));
  EXPECT_FALSE(driver.Shown("kounyuu/i_value"));
}

TEST_F(ShopTest, AnOwnedWallpaperIsMarkedPreviewedAndOnlySelected) {
  // Slot 2 is set, so wallpaper 2 is the only owned one and just its row may show the mark.
  SaveData::SetList<int>(save_keys::kabegami_number, {0, 0, 1});
  OpenShop();
  ShowTab("かべがみ");
  const int owned = PlaceOf("かべがみ", 2);
  for (int place = 1; place < static_cast<int>(Table("かべがみ").size()); ++place)
    EXPECT_EQ(Row(place).transform().Find("sumi")->gameObject()->activeSelf(), place == owned) << place;
  // For a good that can be bought, the second tap would open the dialog; repeated taps here must
  // leave it closed.
  TapPlace(owned);
  TapPlace(owned);
  TapPlace(owned);
  EXPECT_FALSE(driver.Shown("alert"));
  EXPECT_EQ(RowAlpha(owned), 1);
  EXPECT_EQ(engine::GameObject::FindOrThrow("haikei").GetComponent<engine::SpriteRenderer>()->sprite->path,
            "kabegami/" + Table("かべがみ").at(2).at(2));
}

TEST_F(ShopTest, AColourLiquidShowsTheFairyTintedAndAnotherGoodHidesIt) {
  OpenShop();
  ShowTab("そのた");
  engine::GameObject& kyara = engine::GameObject::FindOrThrow("kyara");
  ASSERT_GT(kyara.transform().childCount(), 0);
  engine::GameObject* part = kyara.transform().children().front()->gameObject();
  auto* renderer = part->GetComponent<engine::SpriteRenderer>();
  // The hue is read before any liquid is tapped, as the baseline for both the tinted and the
  // untinted check.
  const float untinted = renderer->material().GetFloat("_Hue", 0);

  TapItem("そのた", 7);
  EXPECT_EQ(kyara.transform().position().z, 0);
  EXPECT_NE(renderer->material().GetFloat("_Hue", 0), untinted);
  driver.Step();
  // The search is for the child part's name, since the parts carry the sprites that get drawn.
  bool drawn = false;
  for (const engine::DrawCommand& c : driver.DrawCommands())
    drawn |= c.objectName == part->name;
  EXPECT_TRUE(drawn);

  TapItem("そのた", 11);  // the plain liquid: shown untinted
  EXPECT_EQ(kyara.transform().position().z, 0);
  EXPECT_EQ(renderer->material().GetFloat("_Hue", 0), untinted);

  TapItem("そのた", 12);  // the coin exchange
  EXPECT_EQ(kyara.transform().position().z, -15000);
}

TEST_F(ShopTest, AShortWalletShowsTheMessageInsteadOfTheDialog) {
  // One coin less than the price is the tightest case that must still be refused.
  SaveData::SetInt(save_keys::coin, Price("ごはん", 1) - 1);
  OpenShop();
  OpenDialog("ごはん", 1);
  EXPECT_TRUE(driver.Shown("alert/tarinai"));
  EXPECT_FALSE(driver.Shown("alert/kounyuu"));
  EXPECT_EQ(Message(), Shop().tarinai_message);
  // While the panel is open the rows take no taps.
  TapItem("ごはん", 2);
  // The title still names food 1, which shows that the tap on food 2 did not change the selection.
  EXPECT_EQ(driver.TextOf("itemtitle"), Table("ごはん").at(1).at(1));
  driver.ClickButton("tarinai/tojiru");
  EXPECT_FALSE(driver.Shown("alert"));
}

// The quantity stays within the wallet and below 999 owned, and never below 1.
TEST_F(ShopTest, QuantityStepsKeepWithinTheWalletAndTheStock) {
  struct Case {
    const char* name;
    int owned;
    double wallet;  // in units of the price
    std::vector<int> steps;
    int quantity;
  };
  // The quantity starts at 1. A wallet of 2.5 prices pays for 2, so four steps end there. With 998
  // owned the total is already 999 and the step does nothing. With 990 owned the total is 991,
  // still below 999, so the step of 10 is taken whole and gives 11, a total of 1001.
  const Case cases[] = {
      {"capped by the wallet", 0, 2.5, {1, 1, 1, 1}, 2},
      {"997 owned: one step, then none", 997, 100, {1, 1, -1}, 2},
      {"998 owned: stays", 998, 100, {1}, 1},
      {"a big step may pass 999", 990, 100, {10}, 11},
      {"never below one", 0, 100, {1, -10}, 1},
  };
  const int price = Price("ごはん", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveData::SetList<int>(save_keys::gohan_number, {0, c.owned});
    SaveData::SetInt(save_keys::coin, static_cast<int>(c.wallet * price));
    // Reopening the shop for each case loads the new stock and wallet and starts the quantity at 1
    // again.
    OpenShop();
    OpenDialog("ごはん", 1);
    ASSERT_TRUE(driver.Shown("alert/kounyuu"));
    // The button name joins direction and size: -10 clicks "minus10" and 1 clicks "plus1".
    for (int step : c.steps)
      driver.ClickButton(std::string("i_value/") + (step < 0 ? "minus" : "plus") +
                         std::to_string(std::abs(step)));
    EXPECT_EQ(Shop().item_v, c.quantity);
    EXPECT_EQ(driver.TextOf("i_value/i_value_t"), std::to_string(c.quantity) + "こ");
    EXPECT_EQ(driver.TextOf("kounyuu/coin"), std::to_string(c.quantity * price));
  }
}

TEST_F(ShopTest, TheBackKeyGoesHomeWithoutSaving) {
  OpenShop();
  driver.PressBack();
  driver.Step();
  EXPECT_EQ(driver.sceneName(), "MainScene");
  // The -1 stands for a key absent from the save file: neither opening the shop nor leaving it
  // wrote the wallet.
  EXPECT_EQ(SavedInt(save_keys::coin), -1);
}

}  // namespace
}  // namespace shop_test
