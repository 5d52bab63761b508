/*
 * Runs the item bag, both its list and its sales. Tabs and sort buttons lead to Display_Category,
 * which loads the kind's table, counts and newest ids through LoadKind, sorts them and builds a
 * row for each owned item. A sale depends on sell_category, sell_id and item_v, which a row sets
 * before the panel opens; Shop_baikyaku then changes coins, stock and newest ids as one save
 * change and rebuilds the list. have_list and item_list are shared by both paths, so each reloads
 * them before use.
 */
#include "care/item_start.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/text.h"
#include "scenekit/list_geometry.h"
#include "scenekit/menu_list.h"
#include "scenekit/scene_names.h"
#include "scenekit/ui_kit.h"

namespace {

// One entry per kind, found by its label; the order here does not matter, since the tabs take
// theirs from kKinds.
constexpr ItemKind kItemKinds[] = {
    {"ごはん", &DataBase::Gohan_list, "gohan/", save_keys::gohan_number, save_keys::sintyaku_gohan},
    {"アクセサリー", &DataBase::Acce_list, "accessories/", save_keys::acce_number, save_keys::sintyaku_acce},
    {"インテリア", &DataBase::Interior_list, "interior/", save_keys::interior_number,
     save_keys::sintyaku_interior},
    {"かべがみ", &DataBase::Kabegami_list, "kabegami/", save_keys::kabegami_number,
     save_keys::sintyaku_kabegami},
};

constexpr int kPriceColumn = 4;
constexpr int kCurrencyColumn = 5;

// A balance in its frame, on one line however large an edited save left it.
void ShowBalance(std::string_view path, int balance) {
  engine::GameObject* label = engine::GameObject::Find(path);
  auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
  // A missing label or one without a text is passed over, so the rest of the screen still works.
  if (!text) return;
  text->text = std::to_string(balance);
  ui_kit::FitToWidth(*text);
}

void ShowCoins(int coins) {
  ShowBalance("coin_w/coin", coins);
}

}  // namespace

const ItemKind* ItemStart::FindKind(std::string_view label) {
  for (const ItemKind& kind : kItemKinds)
    if (kind.label == label) return &kind;
  return nullptr;
}

// A nonzero currency column marks a price in stones: 3 stones give 3 * 200 = 600 coins. Otherwise
// half the coin price is paid, cut to a whole number: 75 gives 37. The sum is made in long long
// and clamped, so a huge price cannot wrap around in int.
int ItemStart::UnitPrice(const std::vector<std::string>& row) {
  const long long price = DataBase::Int(row.at(kPriceColumn));
  const long long unit = DataBase::Int(row.at(kCurrencyColumn)) != 0 ? price * 200 : price / 2;
  return static_cast<int>(
      std::clamp<long long>(unit, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ItemStart::Start() {
  sort_s = menu_list::kNewest;
  // Has to be set before Change_Sort below, which shows whatever kind category_s names.
  category_s = kFood;
  sound01 = GetComponent<engine::AudioSource>();
  ShowCoins(Money.Coin());
  ShowBalance("seisyouseki_w/seisyouseki", Money.Seisyouseki());
  Change_Sort(menu_list::kNewest);
}

void ItemStart::Update() {
  if (menu_list::BackKeyDown()) engine::SceneManager::LoadScene(scene_names::kMainScene);
}

void ItemStart::Change_Sort(const std::string& sort) {
  sort_s = sort;
  menu_list::ColourTabs({menu_list::kNewest, menu_list::kCatalogue}, sort, menu_list::kShownSort);
  Display_Category(category_s);
}

void ItemStart::Update_page(int) {
  Change_Sort(menu_list::kNewest);
}

// Looks the label up before touching anything, so a false result leaves all the lists of the
// previous kind in place. It reads the save each time, which also makes it the way to drop unsaved
// edits to have_list.
bool ItemStart::LoadKind(const std::string& category) {
  const ItemKind* kind = FindKind(category);
  if (!kind) return false;
  item_list = (Item_l.*kind->table)();
  have_list = SaveData::GetList<int>(kind->owned, {});
  menu_list::NewestIds newest = menu_list::ReadNewestIds(kind->newest, newestFailure_);
  sintyaku_list = std::move(newest.ids);
  // Kept for the sale: a list that could not be read must not be overwritten with what was loaded
  // in its place.
  newestReadable_ = newest.readable;
  fo_name = kind->folder;
  return true;
}

void ItemStart::Display_Category(const std::string& category) {
  category_s = category;
  menu_list::ColourTabs(kKinds, category, menu_list::kShownCategory);
  menu_list::SetText("name_window/itemtitle", "");
  menu_list::SetText("setumei_w/setumei", "");
  for (const menu_list::FoodGain& gain : menu_list::kFoodGains)
    menu_list::SetText(gain.path, "");
  engine::Transform& content =
      Contentinn ? Contentinn->transform() : engine::GameObject::FindOrThrow("Contentinn").transform();
  menu_list::ClearContent(content);
  LoadKind(category);  // an unknown label keeps the previous kind
  // Sorting fills a separate sort_list; item_list keeps the table order, because ListableRow and
  // the sale need the original positions.
  sort_list = menu_list::SortRows(item_list, sintyaku_list, sort_s);
  i_count = 0;
  int leftOut = 0;
  for (size_t e = 1; e < sort_list.size(); ++e) {
    const std::vector<std::string>& row = sort_list[e];
    if (row.empty()) continue;  // a place of the catalogue order that no item fills
    int id = 0;
    if (!menu_list::ListableRow(item_list, row, id)) {
      ++leftOut;
      continue;
    }
    const int n = menu_list::OwnedCount(have_list, id);
    // Items the player does not own get no row and do not advance i_count, so the row numbers stay
    // consecutive.
    if (n <= 0) continue;
    menu_list::RowContent spec;
    spec.number = ++i_count;
    spec.worldPosition = {list_geometry::kRowX, list_geometry::RowY(static_cast<int>(e)), 0};
    spec.sprite = fo_name + row.at(2);
    spec.count = n;
    spec.id = id;
    spec.category = category_s;
    spec.object = &items;
    engine::GameObject* made = menu_list::MakeRow(items, content, spec);
    if (engine::Transform* icon = made->transform().Find("icon"))
      iconRenderer = icon->gameObject()->GetComponent<engine::Image>();
  }
  menu_list::LogRowsLeftOut(category + " table", leftOut, rowsLogged_);
}

int ItemStart::Owned(int id) const {
  return menu_list::OwnedCount(have_list, id);
}

void ItemStart::ShowQuantity() {
  menu_list::SetText(Value_t, std::to_string(item_v) + "こ");
}

// Steps the quantity only while there is room: with 5 owned, 3 and +1 give 4, while +1 at 5 and -1
// at 0 change nothing.
void ItemStart::Move_value(int value) {
  const int n = Owned(sell_id);
  if (value > 0 && n > item_v)
    item_v += value;
  else if (value < 0 && item_v > 0 && n >= item_v)
    item_v += value;
  // Catches steps larger than the room left: 4 and +3 would give 7, which is cut to the 5 owned.
  item_v = std::clamp(item_v, 0, std::max(n, 0));
  ShowQuantity();
}

void ItemStart::Move_value_All() {
  item_v = Owned(sell_id);
  ShowQuantity();
}

// Closes the panel first, then works on freshly loaded lists, and commits everything at once. Only
// a failed commit brings the panel back, with the notice in place of the question.
void ItemStart::Shop_baikyaku() {
  if (alert) {
    alert->SetActive(false);
    if (engine::Transform* question = alert->transform().Find("kounyuu"))
      question->gameObject()->SetActive(false);
  }
  if (sound01 && sound01->clip) sound01->PlayOneShot(sound01->clip);
  const ItemKind* kind = FindKind(sell_category);
  if (!kind) return;
  LoadKind(sell_category);
  // A reference into item_list, so it must not be used after the next LoadKind, which replaces
  // that table.
  const std::vector<std::string>& row = item_list.at(sell_id);
  // Paid and taken together: a sale the file did not take keeps the food and the coins as they were.
  SaveData::Change change;
  // Widened before multiplying, since a unit price near the int limit times the quantity would
  // overflow an int.
  Money.AddCoin(static_cast<long long>(UnitPrice(row)) * item_v);
  have_list.at(sell_id) -= item_v;
  // The id leaves the newest list only when the stock is used up: selling 2 of 3 keeps it, selling
  // all 3 removes it.
  if (have_list.at(sell_id) < 1) {
    const int id = DataBase::Int(row.at(0));
    if (auto it = std::find(sintyaku_list.begin(), sintyaku_list.end(), id); it != sintyaku_list.end())
      sintyaku_list.erase(it);
  }
  SaveData::SetList(kind->owned, have_list);
  if (newestReadable_) SaveData::SetList(kind->newest, sintyaku_list);
  const bool saved = change.Commit();
  // Read back from Money after the commit rather than worked out here, so the label follows the
  // balance actually held.
  ShowCoins(Money.Coin());
  if (!saved) {
    // have_list already has the sold quantity taken off; loading again puts back the stored
    // counts, which Owned relies on.
    LoadKind(sell_category);
    if (alert) {
      alert->SetActive(true);
      if (engine::Transform* notice = alert->transform().Find("notice"))
        notice->gameObject()->SetActive(true);
    }
    return;
  }
  // Empties the details and rebuilds the rows, so a food that is sold out disappears from the
  // list.
  Display_Category(sell_category);
}

// Shared by the cancel and close buttons. It hides the children as well as the panel, so the
// notice of a failed sale is not still there at the next opening.
void ItemStart::Shop_no() {
  if (!alert) return;
  for (const char* child : {"kounyuu", "no_kounyu", "notice"})
    if (engine::Transform* t = alert->transform().Find(child)) t->gameObject()->SetActive(false);
  alert->SetActive(false);
}

void ItemStart::UpScroll() {
  if (Contentinn && Contentinn->rectTransform()) menu_list::UpScroll(*Contentinn->rectTransform());
}

void ItemStart::DownScroll() {
  if (Contentinn && Contentinn->rectTransform()) menu_list::DownScroll(*Contentinn->rectTransform());
}
