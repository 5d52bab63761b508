/*
 * Answers a tap on a shop row: after a short pause it loads the good's row from its category
 * table, fills the detail labels and, on a confirming tap, opens either the buy dialog or the
 * short-wallet message. OnPressReleased finds the alert panel and the ShopStart script that the
 * coroutine then works with. No money moves here: the coroutine leaves the good's id and category
 * in ShopStart, whose dialog handlers carry the purchase on. Because of the pause, the panel's
 * state is checked again before it is opened.
 */
#include "collection/shop_sentaku.h"

#include <algorithm>

#include "collection/shop_start.h"
#include "model/item_data.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "scenekit/colour_liquids.h"
#include "scenekit/menu_list.h"
#include "scenekit/page_scroll_rect.h"

namespace {

// The largest owned count the details show (the game itself buys up to about a thousand).
constexpr int kMostShownCount = 99999;

// Display numbers of the colour liquids in the special goods' list.
constexpr int kFirstLiquidPlace = 5;
constexpr int kLastLiquidPlace = 13;

// A null parent gives null, so lookups can be chained: with no "Canvas2", alert and its three
// children all come out null and the null checks in the coroutine skip them.
engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
  if (!parent) return nullptr;
  engine::Transform* child = parent->transform().Find(path);
  return child ? child->gameObject() : nullptr;
}

// Takes the sprite already shown on the row, so the background and the dialog picture need no load
// of their own.
engine::SpritePtr IconOf(engine::GameObject& row) {
  engine::GameObject* icon = Child(&row, "icon");
  auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
  return image ? image->sprite : nullptr;
}

}  // namespace

MenuRow::TapRule ShopSentaku::Rule() const {
  return ListTapRule(&shopPageScrollRect::Shop_drag);
}

void ShopSentaku::OnPressReleased() {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas2");
  alert = Child(canvas, "alert");
  Kounyu = Child(alert, "kounyuu");
  Tarinai = Child(alert, "tarinai");
  Movie = Child(alert, "movie");
  s_script = engine::GameObject::FindOrThrow("startscript").GetComponent<ShopStart>();
}

engine::Coroutine ShopSentaku::SentakuShopItem() {
  co_await engine::Wait(0.2f);
  // Without a tag, id and category keep their earlier values; an empty category then makes
  // ShopStart::Category throw before any label changes.
  if (auto* tag = GetComponent<ItemData>()) {
    id = tag->id;
    category = tag->category;
  }
  const ShopCategory& kind = ShopStart::Category(category);
  item_list = (DataBase{}.*kind.table)();
  if (*kind.ownedKey) {
    have_list = s_script ? s_script->ReadList(kind.ownedKey).value_or(std::vector<int>{})
                         : SaveData::GetList<int>(kind.ownedKey, {});
  }
  // at() throws for an id outside the table, so a bad id ends the tap here and no detail label is
  // touched.
  const std::vector<std::string>& row = item_list.at(id);

  if (category == ShopStart::kFood) {
    for (const menu_list::FoodGain& gain : menu_list::kFoodGains)
      menu_list::SetText(gain.path, gain.label + row.at(gain.column));
  } else if (category == ShopStart::kWallpapers) {
    if (engine::GameObject* haikei = engine::GameObject::Find("haikei"))
      if (auto* background = haikei->GetComponent<engine::SpriteRenderer>())
        background->sprite = IconOf(*gameObject());
  } else if (category == ShopStart::kSpecial && s_script) {
    // Whether a good is a liquid is decided by its display number, 5 to 13, while its colour is
    // looked up by item id; the two numbers are not interchangeable.
    const int place = DataBase::Int(row.at(menu_list::kDisplayColumn));
    const bool liquid = place >= kFirstLiquidPlace && place <= kLastLiquidPlace;
    s_script->ShowKyara(liquid);
    if (liquid && s_script->Kyara) {
      if (auto* display = s_script->Kyara->GetComponent<Set_c>()) {
        const colour_liquids::Liquid* poured = colour_liquids::Find(id);
        const std::string colour = poured ? poured->color : "";
        // Colours two levels below the fairy, its children and their children; anything nested
        // deeper keeps its colour.
        for (engine::Transform* part : s_script->Kyara->transform().children()) {
          display->Set_Color_col(*part->gameObject(), colour);
          for (engine::Transform* piece : part->children())
            display->Set_Color_col(*piece->gameObject(), colour);
        }
      }
    }
  }
  menu_list::SetText("setumei_w/setumei", menu_list::WithLineBreaks(row.at(3)));
  // Special goods have no owned count, so "syojisuu" stays empty as Display_Category left it.
  if (category != ShopStart::kSpecial) {
    if (s_script) s_script->ShowKyara(false);
    // A count an edited save holds beyond five digits ran out of the label: it is shown held.
    const int owned = std::clamp(menu_list::OwnedCount(have_list, id), 0, kMostShownCount);
    menu_list::SetText("syojisuu", "所持数：" + std::to_string(owned));
  }
  menu_list::SetText("itemtitle", row.at(1));

  engine::GameObject* content = s_script && s_script->Contentinn
                                    ? s_script->Contentinn
                                    : &engine::GameObject::FindOrThrow("Contentinn");
  // An owned wallpaper counts as never selected, so a tap on it only selects it.
  engine::GameObject* sumi = Child(gameObject(), "sumi");
  if (sumi && sumi->activeSelf())
    if (auto* image = GetComponent<engine::Image>()) image->color = menu_list::kDimmedRow;
  if (!menu_list::SelectOrConfirm(*gameObject(), content->transform())) co_return;
  // A panel opened during the wait (the video offer, or this good's dialog by a quicker tap) is what the
  // player asked for last: it stays as it is.
  if (alert && alert->activeInHierarchy()) co_return;

  const bool stones = DataBase::Int(row.at(5)) == 1;
  const int wallet = SaveData::GetInt(stones ? save_keys::seisyouseki : save_keys::coin, 0);
  const int price = DataBase::Int(row.at(4));
  if (alert) alert->SetActive(true);
  // Tests the price of a single unit: with a price of 300, a wallet of 300 opens the dialog and
  // 299 gives the message. Larger quantities are limited later by ShopStart::Move_value.
  if (wallet < price) {
    if (Tarinai) {
      Tarinai->SetActive(true);
      if (auto* label = Tarinai->GetComponentInChildren<engine::Text>(true))
        label->text = s_script ? s_script->tarinai_message : "";
    }
    if (Kounyu) Kounyu->SetActive(false);
    if (Movie) Movie->SetActive(false);
    co_return;
  }
  if (Kounyu) {
    if (engine::GameObject* icon = Child(Kounyu, "coin_i"))
      if (auto* image = icon->GetComponent<engine::Image>())
        image->sprite = engine::Resources::LoadSprite(stones ? "icons/seisyouseki" : "icons/coin");
    // The price of one unit; Move_value rewrites this same label with price times quantity.
    menu_list::SetText(Child(Kounyu, "coin"), row.at(4));
    if (engine::GameObject* picture = Child(Kounyu, "item_i"))
      if (auto* image = picture->GetComponent<engine::Image>()) image->sprite = IconOf(*gameObject());
    menu_list::SetText(
        Child(Kounyu, "kounyuu_t"),
        row.at(1) + (category == ShopStart::kSpecial ? "\n購入しますか？\n（購入と同時に使用します）"
                                                     : "\n購入しますか？"));
    if (engine::GameObject* quantity = Child(Kounyu, "i_value")) {
      const bool oneAtATime = category == ShopStart::kSpecial || category == ShopStart::kWallpapers;
      quantity->SetActive(!oneAtATime);
      // Only the label is set here. The quantity itself is ShopStart::item_v, which
      // Display_Category and Shop_tarinaibatu put back to 1.
      if (!oneAtATime) menu_list::SetText(Child(quantity, "i_value_t"), "1こ");
    }
  }
  // Move_value and Shop_kounyu read these two fields, so they must name the good the dialog shows.
  if (s_script) {
    s_script->buy_id = id;
    s_script->buy_category = category;
  }
  if (Kounyu) Kounyu->SetActive(true);
  if (Tarinai) Tarinai->SetActive(false);
  if (Movie) Movie->SetActive(false);
}
