/*
 * Joins the food table with the owned counts in the save to fill the feeding menu. Start goes
 * through Update_page, which empties the detail texts and hands over to Display_Category; that
 * method drops the old rows, reads the counts again and builds a row for each owned food of the
 * chosen tab. The row template gohan_items has to be set before Start runs, because the first list
 * is built there.
 */
#include "care/gohan_start.h"

#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene_manager.h"
#include "scenekit/list_geometry.h"
#include "scenekit/menu_list.h"
#include "scenekit/scene_names.h"

namespace {

constexpr int kElementColumn = 6;

}  // namespace

void GohanStart::Start() {
  Contentinn = engine::GameObject::Find("Contentinn");
  food_list = Gohan_l.Gohan_list();
  sound01 = GetComponent<engine::AudioSource>();
  Update_page(6);
}

void GohanStart::Update() {
  if (menu_list::BackKeyDown()) engine::SceneManager::LoadScene(scene_names::kMainScene);
}

void GohanStart::Update_page(int pa_ge) {
  // Wraps at both ends: with item_max_page at 6, page 7 becomes 1 and page 0 becomes 6, while 6
  // stays 6.
  item_page = pa_ge > item_max_page ? 1 : pa_ge < 1 ? item_max_page : pa_ge;
  menu_list::SetText("setumei", "");
  menu_list::SetText("name_window/itemtitle", "");
  for (const menu_list::FoodGain& gain : menu_list::kFoodGains)
    menu_list::SetText(gain.path, "");
  Display_Category(kAll);
}

void GohanStart::Display_Category(const std::string& category) {
  menu_list::ColourTabs(kTabs, category, menu_list::kShownCategory);
  engine::Transform& content =
      Contentinn ? Contentinn->transform() : engine::GameObject::FindOrThrow("Contentinn").transform();
  menu_list::ClearContent(content);
  // Read again on every rebuild, so a count changed in the save since the last one shows up.
  gohan_numberlist = SaveData::GetList<int>(save_keys::gohan_number, {});
  g_count = 0;
  TableRows table = Gohan_l.Gohan_list();
  int leftOut = 0;
  for (size_t j = 1; j < table.size(); ++j) {
    const std::vector<std::string>& row = table[j];
    int id = 0;
    if (!menu_list::ListableRow(table, row, id)) {
      ++leftOut;
      continue;
    }
    const int owned = menu_list::OwnedCount(gohan_numberlist, static_cast<int>(j));
    if (owned < 1) continue;
    if (category != kAll && row.at(kElementColumn) != category) continue;
    // Counts only foods that passed every test above: if table positions 1, 4 and 9 are shown, k
    // runs 1, 2, 3 and the skipped foods leave no gap.
    const int k = ++g_count;
    menu_list::RowContent spec;
    spec.number = k;
    // One cell to the right per food, one row down per four.
    spec.worldPosition = {list_geometry::kRowX + list_geometry::kRowPitch * static_cast<float>(k - 1),
                          list_geometry::RowY((k - 1) / 4), 0};
    spec.sprite = "gohan/" + row.at(2);
    spec.count = owned;
    spec.id = id;
    engine::GameObject* made = menu_list::MakeRow(gohan_items, content, spec);
    if (engine::Transform* icon = made->transform().Find("icon"))
      iconRenderer = icon->gameObject()->GetComponent<engine::Image>();
  }
  menu_list::LogRowsLeftOut("gohan_db", leftOut, rowsLogged_);
}

void GohanStart::UpScroll() {
  if (Contentinn && Contentinn->rectTransform()) menu_list::UpScroll(*Contentinn->rectTransform());
}

void GohanStart::DownScroll() {
  if (Contentinn && Contentinn->rectTransform()) menu_list::DownScroll(*Contentinn->rectTransform());
}
