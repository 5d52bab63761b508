#include "collection/hozonko_start.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "model/data_base.h"
#include "model/item_data.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"
#include "model/words.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "scenekit/menu_list.h"
#include "scenekit/scene_names.h"

namespace {

// The five care stamps of the fairy being raised; an exchange empties them so that every timer starts
// again when the home scene next starts.
constexpr const char* kStamps[] = {save_keys::care_time, save_keys::onaka_time, save_keys::gokigen_time,
                                   save_keys::evolution_time, save_keys::tanken_time};

// Shown when a store, an exchange or a release stopped on stored data it cannot use.
constexpr char kCannot[] = "データが正しくないため\nできませんでした";

// A capacity beyond this draws no more places: the list has no upper bound in the game, but a damaged
// save must not build millions of places.
constexpr int kMostPlaces = 1000;

bool Contains(const std::vector<int>& list, int slot) {
  return std::find(list.begin(), list.end(), slot) != list.end();
}

bool InUse(int slot) {
  return !SaveData::GetString(save_keys::fairy_id(slot), "").empty();
}

int CurrentSlot() {
  return SaveData::GetInt(save_keys::current_id, 0);
}

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void HozonStand::StandAs(const Character& fairy, const TableRows& species) {
  const size_t row = static_cast<size_t>(Character::Species_id(fairy.now_species, species) + 1);
  const float y = row < species.size() && species[row].size() > 5 ? DataBase::Float(species[row][5]) : kFeet;
  const engine::Vector3 p = transform().localPosition();
  // The looks put the feet at kFeet when the rig stands at its species' y at the scale of the room.
  transform().SetLocalPosition({p.x, floor + (y - kFeet) * transform().localScale().y / kRoomScale, p.z});
}

void HozonkoStart::Start() {
  Contentinn = engine::GameObject::Find("Contentinn");
  sound01 = GetComponent<engine::AudioSource>();
  anim = GetComponent<engine::Animator>();
  getCharacter = SaveData::GetClass(save_keys::fairy(CurrentSlot()), Character());
  Display_HozonFairy();
}

void HozonkoStart::Update() {
  if (menu_list::BackKeyDown()) engine::SceneManager::LoadScene(scene_names::kMainScene);
}

void HozonkoStart::LogOnce(const std::string& cause) {
  if (logged_.insert(cause).second) engine::Log::Warning("storage: " + cause);
}

void HozonkoStart::Display_HozonFairy() {
  if (!Contentinn) {
    LogOnce("the scene has no list content \"Contentinn\"");
    return;
  }
  menu_list::ClearContent(Contentinn->transform());
  fairyId_list = SaveData::GetList<int>(save_keys::fairyid_list, {});
  hozonko_size = SaveData::GetInt(save_keys::hozonko_size, 0);
  if (hozonko_size > kMostPlaces) {
    LogOnce("capacity " + std::to_string(hozonko_size) + " is more than the list draws; drawing " +
            std::to_string(kMostPlaces) + " places");
  }
  const int places = std::min(hozonko_size, kMostPlaces);
  if (static_cast<int>(fairyId_list.size()) > std::max(places, 0)) {
    LogOnce(std::to_string(fairyId_list.size()) + " stored fairies do not fit a capacity of " +
            std::to_string(hozonko_size));
  }
  const int current = CurrentSlot();
  for (int i = 0; i < places; ++i) {
    engine::GameObject* row = engine::Instantiate(hozon_fairies);
    row->transform().SetPosition({35, -35, 0});
    row->transform().SetParent(&Contentinn->transform(), true);
    row->name = "items (" + std::to_string(i) + ")";
    row->transform().SetLocalScale({1, 1, 1});
    auto* tag = row->GetComponent<ItemData>();
    // An empty place carries no slot.
    if (tag) tag->id = -1;
    if (i >= static_cast<int>(fairyId_list.size())) continue;

    const int slot = fairyId_list[i];
    const auto first = std::find(fairyId_list.begin(), fairyId_list.end(), slot);
    if (!InUse(slot)) {
      LogOnce("the stored slot " + std::to_string(slot) + " holds no fairy");
    } else if (first - fairyId_list.begin() != i) {
      LogOnce("the slot " + std::to_string(slot) + " is stored twice");
    } else if (slot == current) {
      LogOnce("the slot " + std::to_string(slot) + " is stored and raised at once");
    } else {
      DrawFairy(*row, slot);
    }
    if (tag) tag->id = slot;
  }
}

bool HozonkoStart::DrawFairy(engine::GameObject& row, int slot) {
  engine::Transform* kyara = row.transform().Find("kyara");
  if (!kyara) {
    LogOnce("the list place has no fairy rig \"kyara\"");
    return false;
  }
  try {
    auto* display = kyara->gameObject()->GetComponent<Set_c>();
    if (!display) throw std::runtime_error("the fairy rig of the list has no fairy display");
    display->Set_Character(slot);
    if (auto* animator = kyara->gameObject()->GetComponent<engine::Animator>())
      animator->SetBool("non_animation", true);
    if (auto* stand = kyara->gameObject()->GetComponent<HozonStand>())
      stand->StandAs(display->getCharacter, display->fairy_db);
    return true;
  } catch (const std::exception& e) {
    LogOnce("cannot draw " + save_keys::fairy(slot) + ": " + e.what());
    return false;
  }
}

void HozonkoStart::Ask(const std::string& message, std::initializer_list<engine::GameObject*> shown) {
  Show(alert_o, true);
  for (engine::GameObject* button :
       {alert_b_ok, alert_b_ok_s, alert_b_ok_e, alert_b_ok_b, alert_b_ok_bb, alert_b_cancel_s})
    Show(button, std::find(shown.begin(), shown.end(), button) != shown.end());
  if (alert_o)
    if (engine::Transform* text = alert_o->transform().Find("alert_text"))
      menu_list::SetText(text->gameObject(), message);
}

void HozonkoStart::CannotComplete() {
  Ask(kCannot, {alert_b_ok});
}

void HozonkoStart::Save_fairy() {
  if (static_cast<int>(fairyId_list.size()) < hozonko_size) {
    Ask(getCharacter.name + "をここに移して\n新しいフェアリーを育てます。\nよろしいですか？",
        {alert_b_ok_s, alert_b_cancel_s});
  } else {
    Ask("保存庫がいっぱいです。\nフェアリーを巣立たせるか\nショップで拡張してください", {alert_b_ok});
  }
}

void HozonkoStart::Add_fairy() {
  const int current = CurrentSlot();
  if (Contains(fairyId_list, current) || !InUse(current)) {
    LogOnce("the slot " + std::to_string(current) + " being raised is stored already or holds no fairy");
    CannotComplete();
    return;
  }
  fairyId_list.push_back(current);
  SaveData::SetList(save_keys::fairyid_list, fairyId_list);
  SaveData::SetInt(save_keys::start, 2);
  SaveData::Save();
  engine::SceneManager::LoadScene(scene_names::kTamagoScene);
}

bool HozonkoStart::SelectionStored() {
  const int current = CurrentSlot();
  if (!Contains(fairyId_list, fairy_id) || fairy_id == current || !InUse(fairy_id)) {
    LogOnce("the selected slot " + std::to_string(fairy_id) + " is not a stored fairy");
    return false;
  }
  return true;
}

void HozonkoStart::Exchange_a() {
  Ask(getCharacter2.name + "と\n" + getCharacter.name + "を\n交換します。\nよろしいですか？",
      {alert_b_ok_e, alert_b_cancel_s});
}

void HozonkoStart::Exchange_fairy() {
  const int current = CurrentSlot();
  if (!SelectionStored() || Contains(fairyId_list, current)) {
    if (Contains(fairyId_list, current))
      LogOnce("the slot " + std::to_string(current) + " is raised and stored");
    CannotComplete();
    return;
  }
  for (const char* stamp : kStamps)
    SaveData::SetString(stamp, "");
  *std::find(fairyId_list.begin(), fairyId_list.end(), fairy_id) = current;
  SaveData::SetInt(save_keys::current_id, fairy_id);
  SaveData::SetList(save_keys::fairyid_list, fairyId_list);
  SaveData::Save();

  getCharacter = SaveData::GetClass(save_keys::fairy(CurrentSlot()), Character());
  Display_HozonFairy();
  Show(fairy_info, false);
  Show(alert_o, false);
}

void HozonkoStart::ByeBye_a() {
  Ask(getCharacter2.name + "を\n巣立たせます\nよろしいですか？", {alert_b_ok_b, alert_b_cancel_s});
}

void HozonkoStart::ByeBye_c_a() {
  Show(alert_b_ok_b, false);
  Show(alert_b_ok_bb, true);
  if (alert_o)
    if (engine::Transform* text = alert_o->transform().Find("alert_text"))
      menu_list::SetText(text->gameObject(), "巣立たせると" + getCharacter2.name +
                                                 "とは\nもう会えません\n本当によろしいですか？");
}

void HozonkoStart::ByeBye() {
  if (!SelectionStored()) {
    CannotComplete();
    return;
  }
  // The worn accessories go back to the dress-up palette. The counts change in memory first and are
  // stored only when every record was read.
  std::vector<int> use = SaveData::GetList<int>(save_keys::accessory_use_number, {});
  for (size_t n = 0; n < getCharacter2.accessory_name_list.size(); ++n) {
    const std::string key = save_keys::accessory(fairy_id, static_cast<int>(n));
    const std::vector<float> record = SaveData::GetList<float>(key, {});
    const float value = record.size() > 6 ? std::trunc(record[6]) : -1;
    if (!(value >= 0 && value < static_cast<float>(use.size()))) {
      LogOnce("the accessory record " + key + " names no accessory of the use counts");
      CannotComplete();
      return;
    }
    int& count = use[static_cast<size_t>(value)];
    if (count > 0) {
      --count;
    } else {
      LogOnce("the use count of accessory " + std::to_string(static_cast<int>(value)) + " is already 0");
    }
  }
  fairyId_list.erase(std::find(fairyId_list.begin(), fairyId_list.end(), fairy_id));

  SaveData::SetList(save_keys::accessory_use_number, use);
  SaveData::SetString(save_keys::fairy_id(fairy_id), "");
  SaveData::SetClass(save_keys::fairy(fairy_id), Character());
  SaveData::SetClass(save_keys::Words_of(fairy_id), Words());
  SaveData::SetList(save_keys::fairyid_list, fairyId_list);
  SaveData::Save();

  Display_HozonFairy();
  Show(fairy_info, false);
  // The panel stays on the farewell until the player closes it.
  Ask(getCharacter2.name + "を\n巣立たせました", {alert_b_ok});
}

void HozonkoStart::Rev_MainScene() {
  engine::SceneManager::LoadScene(scene_names::kMainScene);
}

void HozonkoStart::Update_page(int) {
  Display_HozonFairy();
}
