#pragma once

// Controller of the feeding menu "GohanScene" (on "startscript"): lists the owned foods under element
// tabs. A first tap on a food shows its details, a second tap hands it to the home scene (GohanSentaku).

#include <string>
#include <string_view>
#include <vector>

#include "model/data_base.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/scene.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
}  // namespace engine

class GohanStart : public engine::Behaviour {
 public:
  // The tabs in their order on screen: everything, then the six elements of column 6.
  static inline const std::vector<std::string_view> kTabs{"すべて", "火", "空", "森", "水", "光", "闇"};
  static constexpr char kAll[] = "すべて";

  std::vector<std::vector<std::string>> food_list;  // the food table
  int item_page = 1;
  int sentaku_index = 1;
  int item_max_page = 6;
  DataBase Gohan_l;
  engine::Prefab gohan_items;                // the row template (scene data)
  engine::GameObject* all_b = nullptr;       // scene data, used by nothing
  std::vector<int> gohan_numberlist;         // owned counts at the last rebuild
  engine::GameObject* Contentinn = nullptr;  // the list content

  void Start() override;
  void Update() override;

  // Page bookkeeping (no effect on the list): clears the details and shows every food.
  void Update_page(int pa_ge);
  // Rebuilds the list with the owned foods of one tab.
  void Display_Category(const std::string& category);
  void UpScroll();
  void DownScroll();

 private:
  engine::Image* iconRenderer = nullptr;   // icon of the row built last
  engine::AudioSource* sound01 = nullptr;  // taken at start, not played here
  int g_count = 0;                         // rows built by the current rebuild
  bool rowsLogged_ = false;                // rows a damaged table could not list were logged
};
