#include "collection/zukan_start.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/item_data.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_attach.h"
#include "model/set_c.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "scenekit/fairy_rig.h"
#include "scenekit/list_geometry.h"
#include "scenekit/menu_list.h"
#include "scenekit/scene_names.h"
#include "scenekit/scene_rules.h"
#include "scenekit/ui_kit.h"

namespace {

// Columns of the species table.
constexpr int kName = 1;
constexpr int kTrigger = 2;
constexpr int kCondition = 3;
constexpr int kDescription = 4;

// The preview stands this far above the species' height in the home room.
constexpr engine::Vector3 kPreviewLift{0, 4, 0};

// A damaged species table of tens of thousands of rows must not build a row for each (every frame then took
// a quarter of a second): the list shows the first species.
constexpr std::size_t kMostRows = 1000;

// The six stat labels, in the order of Character::status_list.
constexpr const char* kStatLabels[] = {"fire_i", "sky_i", "forest_i", "water_i", "dark_i", "light_i"};

int CurrentSlot() {
  return SaveData::GetInt(save_keys::current_id, 0);
}

// A cell of a species row, the empty text where a damaged table left the row short.
const std::string& Cell(const std::vector<std::string>& row, std::size_t column) {
  static const std::string kNone;
  return column < row.size() ? row[column] : kNone;
}

// Love as the game can make it: -999 to 999 in whole points toward zero.
int ShownLove(float love) {
  return std::isnan(love) ? 0 : static_cast<int>(std::clamp(love, -999.f, 999.f));
}

// A stat as the game can make it: food adds 0 or more, and each stat stops at 999.
int ShownStat(int stat) {
  return std::clamp(stat, 0, 999);
}

// Care minutes as whole days; a damaged record's minutes below zero are no days.
int ShownDays(int careMinutes) {
  return std::max(careMinutes, 0) / 1440;
}

}  // namespace

void ZukanStart::Start() {
  Contentinn = engine::GameObject::Find("Contentinn");
  zukan_z_list = Zukan_l.Zukan_list();
  // What cannot be read is shown as not met and as a new fairy; the stored records stay as they are.
  fairyId_list.clear();
  const bool listRead = scene_rules::Rebuild("encyclopedia: the met species zukan_list", [&] {
    fairyId_list = SaveData::GetList<int>(save_keys::zukan_list, {});
  });
  if (listRead && fairyId_list.size() < zukan_z_list.size()) {
    engine::Log::Warning("encyclopedia: zukan_list holds " + std::to_string(fairyId_list.size()) + " of " +
                         std::to_string(zukan_z_list.size()) +
                         " entries; the species it lacks are shown as not met");
  }
  sound01 = GetComponent<engine::AudioSource>();
  anim = GetComponent<engine::Animator>();
  const std::string key = save_keys::fairy(CurrentSlot());
  getCharacter = Character();
  scene_rules::Rebuild("encyclopedia: the fairy being raised " + key,
                       [&] { getCharacter = SaveData::GetClass(key, Character()); });
  Draw_list();
}

void ZukanStart::Update() {
  if (menu_list::BackKeyDown()) engine::SceneManager::LoadScene(scene_names::kMainScene);
}

void ZukanStart::Draw_list() {
  engine::Transform& content =
      Contentinn ? Contentinn->transform() : engine::GameObject::FindOrThrow("Contentinn").transform();
  const std::size_t rows = std::min(zukan_z_list.size(), kMostRows + 1);
  if (rows < zukan_z_list.size()) {
    engine::Log::Warning("encyclopedia: the species table holds " + std::to_string(zukan_z_list.size() - 1) +
                         " species; the list shows the first " + std::to_string(kMostRows));
  }
  for (size_t n = 1; n < rows; ++n) {
    engine::GameObject* row = engine::Instantiate(zukan_fairies);
    row->transform().SetPosition({list_geometry::kStackX, list_geometry::RowY(0), 0});
    row->transform().SetParent(&content, true);
    row->name = "items (" + std::to_string(n) + ")";
    row->transform().SetLocalScale({1, 1, 1});
    const std::string number = std::to_string(n);
    const bool met = Met(static_cast<int>(n));
    if (engine::Transform* word = row->transform().Find("word"))
      menu_list::SetText(word->gameObject(), number + "：" + (met ? Cell(zukan_z_list[n], kName) : "？？？"));
    if (auto* tag = row->GetComponent<ItemData>()) tag->id = static_cast<int>(n);
  }
  Display_fairy(1);
}

bool ZukanStart::Met(int n) const {
  return n >= 0 && static_cast<std::size_t>(n) < fairyId_list.size() && fairyId_list[n] != 0;
}

void ZukanStart::ResetRig(bool natural) {
  for (engine::Transform* child : f_kyara->transform().children()) {
    engine::GameObject* part = child->gameObject();
    if (auto* renderer = part->GetComponent<engine::SpriteRenderer>()) {
      renderer->sprite = nullptr;
      renderer->sortingOrder = child->GetSiblingIndex() - 9;
      if (natural) {
        renderer->material().SetFloat("_Hue", 0);
        renderer->material().SetFloat("_Sat", 1);
      }
    }
    child->SetEulerAngles({0, 0, 0});
    child->SetLocalScale({1, 1, 1});
    // Whatever hangs on a part is a worn accessory of the last look.
    if (part->CompareTag("acce")) engine::Destroy(part);
    for (engine::Transform* hung : child->children())
      engine::Destroy(hung->gameObject());
  }
  f_kyara->SetActive(false);
  f_kyara->SetActive(true);
}

void ZukanStart::PlaceRig(int row) {
  const float y = fairy_rig::SpeciesY(zukan_z_list, static_cast<std::size_t>(row));
  const engine::Vector3 p = f_kyara->transform().position();
  f_kyara->transform().SetPosition({p.x, y, p.z});
  // The rig is never turned, so its own axes are the world's.
  f_kyara->transform().Translate(kPreviewLift);
}

void ZukanStart::Display_fairy(int id) {
  if (f_status) f_status->SetActive(false);
  if (!Met(id) || static_cast<std::size_t>(id) >= zukan_z_list.size()) {
    if (fairy_info) fairy_info->SetActive(false);
    return;
  }
  if (fairy_info) fairy_info->SetActive(true);
  const std::vector<std::string>& species = zukan_z_list[id];
  ResetRig(true);
  menu_list::SetText("f_name", "種名：" + Cell(species, kName));
  menu_list::SetText("f_condition", "条件：" + Cell(species, kCondition));
  menu_list::SetText("f_explain", menu_list::WithLineBreaks(Cell(species, kDescription)));
  if (auto* animator = f_kyara->GetComponent<engine::Animator>())
    animator->SetTrigger(Cell(species, kTrigger));
  PlaceRig(id);
}

void ZukanStart::Display_now_fairy() {
  AskForView();
  ResetRig(false);
  if (fairy_info) fairy_info->SetActive(true);
  if (f_status) f_status->SetActive(true);
  menu_list::SetText("f_name", "種名：" + getCharacter.now_species);
  menu_list::SetText("f_condition",
                     "なまえ：" + ui_kit::ShownName(getCharacter.name, ui_kit::kFairyNameLimit));
  menu_list::SetText("f_days", "飼育日数：" + std::to_string(ShownDays(getCharacter.care_days)) + "日");
  menu_list::SetText("f_explain", "");
  // A stat a short list lacks shows as none gained; one an edited save holds beyond what food gives is held
  // to it (ten digits ran over the panel).
  const std::vector<int>& stats = getCharacter.status_list;
  for (size_t i = 0; i < std::size(kStatLabels); ++i)
    menu_list::SetText(kStatLabels[i], std::to_string(i < stats.size() ? ShownStat(stats[i]) : 0));
  menu_list::SetText("love_i", std::to_string(ShownLove(getCharacter.love)));
  const int slot = CurrentSlot();
  if (auto* display = f_kyara->GetComponent<Set_c>())
    scene_rules::Rebuild("encyclopedia: the fairy's look", [&] { display->Set_Character(slot); });
  PlaceRig(Character::Species_id(getCharacter.now_species) + 1);
  if (auto* attach = GetComponent<Set_Attach>())
    scene_rules::Rebuild("encyclopedia: the worn accessories", [&] { attach->Set_Accessory(slot); });
}

void ZukanStart::MoveMain() {
  engine::SceneManager::LoadScene(scene_names::kMainScene);
}
