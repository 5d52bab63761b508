#pragma once

// Controller of the item bag "ItemScene" (on "startscript"): everything the player owns, one kind at a
// time, newest first or in catalogue order. A second tap on a food opens the sale panel, where the player
// sets a quantity and sells it for coins; the other kinds cannot be sold.

#include <string>
#include <string_view>
#include <vector>

#include "model/data_base.h"
#include "model/moneys.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/scene.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
}  // namespace engine

// One kind of the bag: its tab label, table, sprite folder and the save keys of its owned counts and its
// newest-first ids.
struct ItemKind {
  std::string_view label;
  TableRows (DataBase::*table)() const;
  const char* folder;
  const char* owned;
  const char* newest;
};

class ItemStart : public engine::Behaviour {
 public:
  // The kind tabs, and the one kind that sells.
  static inline const std::vector<std::string_view> kKinds{"ごはん", "インテリア", "アクセサリー",
                                                           "かべがみ"};
  static constexpr char kFood[] = "ごはん";

  std::string sell_category;                 // kind of the food in the open sale panel
  int sell_id = 0;                           // its id
  int item_v = 0;                            // the quantity to sell
  engine::GameObject* Contentinn = nullptr;  // the list content
  engine::Prefab items;                      // the row template
  engine::GameObject* alert = nullptr;    // the sale panel ("kounyuu" the question, "nobaikyaku" cannot sell)
  engine::GameObject* Value_t = nullptr;  // the quantity text
  int item_page = 1;
  int sentaku_index = 1;
  int item_max_page = 6;

  void Start() override;
  void Update() override;

  // Shows a kind (its tab label) in the current sort.
  void Display_Category(const std::string& category);
  // "新着" (newest first) or "番号" (catalogue order).
  void Change_Sort(const std::string& sort);
  // Shows the newest-first sort again; the page is ignored.
  void Update_page(int pa_ge);
  // Changes the quantity in the sale panel, within 0 and the owned count.
  void Move_value(int value);
  // Quantity := everything owned.
  void Move_value_All();
  // Sells the quantity: coins up, stock down, save, rebuild.
  void Shop_baikyaku();
  // Closes the sale panel.
  void Shop_no();
  void UpScroll();
  void DownScroll();

  // The kind of a tab label, or nullptr.
  static const ItemKind* FindKind(std::string_view label);
  // Coins one item of a table row sells for: 200 per stone of its price, else half its coin price.
  static int UnitPrice(const std::vector<std::string>& row);

 private:
  // The kind's table, counts, newest-first ids and sprite folder; false for an unknown label.
  bool LoadKind(const std::string& category);
  int Owned(int id) const;
  void ShowQuantity();

  engine::Image* iconRenderer = nullptr;
  Moneys Money;
  std::vector<int> sintyaku_list;
  std::vector<int> have_list;
  TableRows item_list;
  TableRows sort_list;
  int i_count = 0;
  std::string fo_name;
  std::string sort_s;
  std::string category_s;
  DataBase Item_l;
  engine::AudioSource* sound01 = nullptr;
  bool rowsLogged_ = false;     // rows a damaged table could not list were logged
  bool newestReadable_ = true;  // an unreadable newest-first list is left as stored
  std::string newestFailure_;   // the last unreadable newest-first list logged
};
