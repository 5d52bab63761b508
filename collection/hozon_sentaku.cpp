/*
 * Turns a tap on a storage place into a selection and draws the selected fairy on the information
 * panel. SentakuItem has Choose read the record and report it to the controller, waits, and asks
 * the controller to settle if this place is still the one showing. ShowSelection then fills the
 * labels, resets the shared preview rig, applies the character and ends with Set_Accessory. All
 * places draw on that one rig, so each preview first clears what the last one left.
 */
#include "collection/hozon_sentaku.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "collection/hozonko_start.h"
#include "model/item_data.h"
#include "model/placed_object.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_attach.h"
#include "model/set_c.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite_renderer.h"
#include "scenekit/menu_list.h"
#include "scenekit/scene_rules.h"
#include "scenekit/ui_kit.h"

namespace {

constexpr char kRig[] = "kyara";
constexpr char kAccessoryTag[] = "acce";

engine::GameObject* PreviewRig(const HozonkoStart& start) {
  if (!start.fairy_info) return nullptr;
  engine::Transform* rig = start.fairy_info->transform().Find(kRig);
  return rig ? rig->gameObject() : nullptr;
}

// The direct child of the rig by that name (a worn accessory hangs on a body part).
engine::Transform* Part(engine::Transform& rig, const std::string& name) {
  // Destroyed children are skipped, since Set_Accessory destroys the old accessories before it
  // looks up parts here.
  for (engine::Transform* child : rig.children())
    if (child->gameObject()->name == name && !child->gameObject()->destroyed()) return child;
  return nullptr;
}

}  // namespace

MenuRow::TapRule HozonSentaku::Rule() const {
  return TapRule{};  // the press/release test alone
}

HozonkoStart* HozonSentaku::Controller() const {
  engine::GameObject* script = engine::GameObject::Find("startscript");
  return script ? script->GetComponent<HozonkoStart>() : nullptr;
}

const engine::GameObject* HozonSentaku::OpenPanel() {
  HozonkoStart* start = Controller();
  return start ? start->alert_o : nullptr;
}

// A place counts as empty without an ItemData, with a negative id or with no stored fairy id; the
// record is read only after that. An unreadable record ends the same way, with nothing selected.
bool HozonSentaku::Choose(HozonkoStart& start) {
  auto* tag = GetComponent<ItemData>();
  if (!tag || tag->id < 0 || SaveData::GetString(save_keys::fairy_id(tag->id), "").empty()) {
    start.SelectNothing();
    return false;
  }
  const std::string key = save_keys::fairy(tag->id);
  if (!scene_rules::Rebuild("storage: the tapped " + key,
                            [&] { getCharacter = SaveData::GetClass(key, Character()); })) {
    start.SelectNothing();
    return false;
  }
  // Set only once the record was read, so a failed tap leaves the earlier id in place.
  id = tag->id;
  start.Select(*this, id, getCharacter);
  return true;
}

engine::Coroutine HozonSentaku::SentakuItem() {
  HozonkoStart* start = Controller();
  if (!start || !Choose(*start)) co_return;
  co_await engine::Wait(0.2f);
  // A later tap, a question or a redraw of the list may have come first.
  start = Controller();
  // The controller is looked up again because the one found before the wait may be gone by now.
  if (start && start->Showing(*this)) start->Settle();
}

// Select handed this row to the controller by reference, so the row reports its own end.
void HozonSentaku::OnDestroy() {
  if (HozonkoStart* start = Controller()) start->Forget(*this);
}

// A label missing from the panel is skipped. Care time is counted in minutes: 4319 / 1440 shows 2
// days.
void HozonSentaku::ShowSelection() {
  HozonkoStart* start = Controller();
  if (!start || !start->fairy_info) return;
  start->fairy_info->SetActive(true);
  engine::Transform& info = start->fairy_info->transform();
  if (engine::Transform* name = info.Find("f_name"))
    menu_list::SetText(name->gameObject(),
                       "なまえ：" + ui_kit::ShownName(getCharacter.name, ui_kit::kFairyNameLimit));
  // Care minutes to whole days; a damaged record's minutes below zero are no days.
  if (engine::Transform* days = info.Find("f_days"))
    menu_list::SetText(days->gameObject(),
                       "飼育日数：" + std::to_string(std::max(getCharacter.care_days, 0) / 1440) + "日");

  engine::GameObject* rig = PreviewRig(*start);
  if (!rig) {
    start->LogOnce("the information panel has no fairy rig \"kyara\"");
    return;
  }
  // A new look: every part bare, upright and at its own order.
  for (engine::Transform* child : rig->transform().children()) {
    if (auto* renderer = child->gameObject()->GetComponent<engine::SpriteRenderer>()) {
      renderer->sprite = nullptr;
      // The order follows the place among the children: the first part gets -9, the tenth 0.
      renderer->sortingOrder = child->GetSiblingIndex() - 9;
    }
    child->SetEulerAngles({0, 0, 0});
    child->SetLocalScale({1, 1, 1});
  }
  rig->SetActive(false);
  rig->SetActive(true);
  scene_rules::Rebuild("storage: the preview of " + save_keys::fairy(id), [&] {
    // StandAs takes the display's record and database, so it has to follow Set_Character.
    auto* display = rig->GetComponent<Set_c>();
    if (!display) throw std::runtime_error("the preview rig has no fairy display");
    display->Set_Character(id);
    if (auto* stand = rig->GetComponent<HozonStand>())
      stand->StandAs(display->getCharacter, display->fairy_db);
  });
  // Runs even when the step above failed, since it reads the record itself and must still clear
  // the old accessories.
  Set_Accessory(id);
}

void HozonSentaku::Set_Accessory(int slot) {
  HozonkoStart* start = Controller();
  engine::GameObject* rig = start ? PreviewRig(*start) : nullptr;
  if (!rig) return;

  // The accessories of the last preview.
  for (engine::Transform* child : rig->transform().children()) {
    engine::GameObject* part = child->gameObject();
    // Accessories hang on the rig itself or on one of its direct children, so both levels are
    // searched.
    if (part->CompareTag(kAccessoryTag)) engine::Destroy(part);
    for (engine::Transform* hung : child->children())
      if (hung->gameObject()->CompareTag(kAccessoryTag)) engine::Destroy(hung->gameObject());
  }

  // Each accessory is built whole from a record it can read, held to what the editors make, or left out.
  if (!scene_rules::Rebuild("storage: the preview's accessories of " + save_keys::fairy(slot),
                            [&] { getCharacter = SaveData::GetClass(save_keys::fairy(slot), Character()); }))
    return;
  const std::vector<std::string>& names = getCharacter.accessory_name_list;
  const std::vector<std::string>& parents = getCharacter.accessory_parent_list;
  std::size_t leftOut = 0;
  int held = 0, hung = 0;
  std::string firstReason;
  for (size_t n = 0; n < names.size(); ++n) {
    // Only accessories actually hung count towards the limit; a broken record uses up no place.
    // The names from n on are counted together: 12 names stopped at n = 10 add 2. An earlier
    // reason is kept.
    if (hung == Set_Attach::kMostWorn) {
      if (leftOut == 0) firstReason = "a fairy wears at most " + std::to_string(Set_Attach::kMostWorn);
      leftOut += names.size() - n;
      break;
    }
    engine::GameObject* object = nullptr;
    const std::string key = save_keys::accessory(slot, static_cast<int>(n));
    try {
      // The record and its part are checked before anything is instantiated, so most bad records
      // leave no object behind.
      PlacementRecord rec(key, SaveData::GetList<float>(key, {}));
      rec.At(7);  // rotation and lock are not shown here, so a record needs only its first 8 values
      // Held to range before the values are used, so position, scale and order below are the
      // corrected ones.
      held += rec.HoldInRange();
      if (n >= parents.size())
        throw std::out_of_range("accessory " + std::to_string(n) + " has no part name");
      // The rig's own name as parent means the rig itself; other names must match a direct child.
      engine::Transform* parent = parents[n] == kRig ? &rig->transform() : Part(rig->transform(), parents[n]);
      if (!parent) throw std::out_of_range("the preview has no part \"" + parents[n] + "\"");

      object = engine::Instantiate(start->attach_obj);
      object->transform().SetParent(parent, false);
      // Depth is fixed at 0, whatever the record's third value says.
      object->transform().SetLocalPosition({rec.At(0), rec.At(1), 0});
      object->transform().SetLocalScale(rec.Vector(3));
      const int order = rec.Whole(7);
      if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite = engine::Resources::LoadSprite("accessories/" + names[n]);
        renderer->sortingOrder = order;
      }
      object->name = PlacementRecord::ObjectName(order);
      if (auto* tag = object->GetComponent<ItemData>()) tag->id = rec.Whole(6);
      ++hung;
    } catch (const std::exception& e) {
      // Set only when the failure came after Instantiate; the half-built accessory must not stay
      // on the rig.
      if (object) engine::Destroy(object);
      if (leftOut++ == 0) firstReason = key + ": " + e.what();
    }
  }
  std::string notes;
  if (leftOut > 0)
    notes += " left out " + std::to_string(leftOut) + " accessories, the first because " + firstReason + ";";
  if (held > 0) notes += " held " + std::to_string(held) + " numbers to what the editors make;";
  if (!notes.empty()) {
    // Each note ends in a semicolon; the last one is dropped.
    notes.pop_back();
    start->LogOnce("the preview of " + save_keys::fairy(slot) + notes);
  }
}
