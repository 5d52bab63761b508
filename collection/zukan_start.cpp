#include "collection/zukan_start.h"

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

// The six stat labels, in the order of Character::status_list.
constexpr const char* kStatLabels[] = {"fire_i", "sky_i", "forest_i", "water_i", "dark_i", "light_i"};

int CurrentSlot() {
  return SaveData::GetInt(save_keys::current_id, 0);
}

}  // namespace

void ZukanStart::Start() {
  Contentinn = engine::GameObject::Find("Contentinn");
  zukan_z_list = Zukan_l.Zukan_list();
  fairyId_list = SaveData::GetList<int>(save_keys::zukan_list, {});
  sound01 = GetComponent<engine::AudioSource>();
  anim = GetComponent<engine::Animator>();
  getCharacter = SaveData::GetClass(save_keys::fairy(CurrentSlot()), Character());
  Draw_list();
}

void ZukanStart::Update() {
  if (menu_list::BackKeyDown()) engine::SceneManager::LoadScene(scene_names::kMainScene);
}

void ZukanStart::Draw_list() {
  engine::Transform& content =
      Contentinn ? Contentinn->transform() : engine::GameObject::FindOrThrow("Contentinn").transform();
  for (size_t n = 1; n < zukan_z_list.size(); ++n) {
    engine::GameObject* row = engine::Instantiate(zukan_fairies);
    row->transform().SetPosition({list_geometry::kStackX, list_geometry::RowY(0), 0});
    row->transform().SetParent(&content, true);
    row->name = "items (" + std::to_string(n) + ")";
    row->transform().SetLocalScale({1, 1, 1});
    const std::string number = std::to_string(n);
    const bool met = fairyId_list.at(n) != 0;
    if (engine::Transform* word = row->transform().Find("word"))
      menu_list::SetText(word->gameObject(), number + "：" + (met ? zukan_z_list[n].at(kName) : "？？？"));
    if (auto* tag = row->GetComponent<ItemData>()) tag->id = static_cast<int>(n);
  }
  Display_fairy(1);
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
  if (fairyId_list.at(id) == 0) {
    if (fairy_info) fairy_info->SetActive(false);
    return;
  }
  if (fairy_info) fairy_info->SetActive(true);
  const std::vector<std::string>& species = zukan_z_list.at(id);
  ResetRig(true);
  menu_list::SetText("f_name", "種名：" + species.at(kName));
  menu_list::SetText("f_condition", "条件：" + species.at(kCondition));
  menu_list::SetText("f_explain", menu_list::WithLineBreaks(species.at(kDescription)));
  if (auto* animator = f_kyara->GetComponent<engine::Animator>()) animator->SetTrigger(species.at(kTrigger));
  PlaceRig(id);
}

void ZukanStart::Display_now_fairy() {
  ResetRig(false);
  if (fairy_info) fairy_info->SetActive(true);
  if (f_status) f_status->SetActive(true);
  menu_list::SetText("f_name", "種名：" + getCharacter.now_species);
  menu_list::SetText("f_condition",
                     "なまえ：" + ui_kit::ShownName(getCharacter.name, ui_kit::kFairyNameLimit));
  menu_list::SetText("f_days", "飼育日数：" + std::to_string(getCharacter.care_days / 1440) + "日");
  menu_list::SetText("f_explain", "");
  for (size_t i = 0; i < std::size(kStatLabels); ++i)
    menu_list::SetText(kStatLabels[i], std::to_string(getCharacter.status_list.at(i)));
  menu_list::SetText("love_i", std::to_string(static_cast<int>(getCharacter.love)));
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
