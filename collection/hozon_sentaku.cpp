#include "collection/hozon_sentaku.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "collection/hozonko_start.h"
#include "model/item_data.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite_renderer.h"
#include "scenekit/menu_list.h"

namespace {

constexpr char kRig[] = "kyara";
constexpr char kAccessoryTag[] = "acce";

// A whole number kept as a float in a placement record, toward zero.
int Whole(float v) {
  v = std::trunc(v);
  if (std::isnan(v)) return 0;
  if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

engine::GameObject* PreviewRig(const HozonkoStart& start) {
  if (!start.fairy_info) return nullptr;
  engine::Transform* rig = start.fairy_info->transform().Find(kRig);
  return rig ? rig->gameObject() : nullptr;
}

// The direct child of the rig by that name (a worn accessory hangs on a body part).
engine::Transform* Part(engine::Transform& rig, const std::string& name) {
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

bool HozonSentaku::Choose() {
  HozonkoStart* start = Controller();
  if (!start) return false;
  auto* tag = GetComponent<ItemData>();
  const bool stored = tag && tag->id >= 0 && !SaveData::GetString(save_keys::fairy_id(tag->id), "").empty();
  if (!stored) {
    if (start->fairy_info) start->fairy_info->SetActive(false);
    return false;
  }
  id = tag->id;
  getCharacter = SaveData::GetClass(save_keys::fairy(id), Character());
  start->getCharacter2 = SaveData::GetClass(save_keys::fairy(id), Character());
  return true;
}

engine::Coroutine HozonSentaku::SentakuItem() {
  if (!Choose()) co_return;
  co_await engine::Wait(0.2f);
  HozonkoStart* start = Controller();
  if (!start || !start->fairy_info) co_return;
  start->fairy_info->SetActive(true);
  start->fairy_id = id;
  engine::Transform& info = start->fairy_info->transform();
  if (engine::Transform* name = info.Find("f_name"))
    menu_list::SetText(name->gameObject(), "なまえ：" + getCharacter.name);
  if (engine::Transform* days = info.Find("f_days"))
    menu_list::SetText(days->gameObject(),
                       "飼育日数：" + std::to_string(getCharacter.care_days / 1440) + "日");

  engine::GameObject* rig = PreviewRig(*start);
  if (!rig) {
    start->LogOnce("the information panel has no fairy rig \"kyara\"");
    co_return;
  }
  // A new look: every part bare, upright and at its own order.
  for (engine::Transform* child : rig->transform().children()) {
    if (auto* renderer = child->gameObject()->GetComponent<engine::SpriteRenderer>()) {
      renderer->sprite = nullptr;
      renderer->sortingOrder = child->GetSiblingIndex() - 9;
    }
    child->SetEulerAngles({0, 0, 0});
    child->SetLocalScale({1, 1, 1});
  }
  rig->SetActive(false);
  rig->SetActive(true);
  try {
    auto* display = rig->GetComponent<Set_c>();
    if (!display) throw std::runtime_error("the preview rig has no fairy display");
    display->Set_Character(id);
    if (auto* stand = rig->GetComponent<HozonStand>())
      stand->StandAs(display->getCharacter, display->fairy_db);
  } catch (const std::exception& e) {
    start->LogOnce("cannot draw " + save_keys::fairy(id) + " on the preview: " + e.what());
  }
  Set_Accessory(id);
}

void HozonSentaku::Set_Accessory(int slot) {
  HozonkoStart* start = Controller();
  engine::GameObject* rig = start ? PreviewRig(*start) : nullptr;
  if (!rig) return;
  getCharacter = SaveData::GetClass(save_keys::fairy(slot), Character());

  // The accessories of the last preview.
  for (engine::Transform* child : rig->transform().children()) {
    engine::GameObject* part = child->gameObject();
    if (part->CompareTag(kAccessoryTag)) engine::Destroy(part);
    for (engine::Transform* hung : child->children())
      if (hung->gameObject()->CompareTag(kAccessoryTag)) engine::Destroy(hung->gameObject());
  }

  const std::vector<std::string>& names = getCharacter.accessory_name_list;
  const std::vector<std::string>& parents = getCharacter.accessory_parent_list;
  for (size_t n = 0; n < names.size(); ++n) {
    const std::string key = save_keys::accessory(slot, static_cast<int>(n));
    const std::vector<float> rec = SaveData::GetList<float>(key, {});
    if (rec.size() < 8) {
      start->LogOnce("the accessory record " + key + " holds " + std::to_string(rec.size()) +
                     " values, fewer than 8");
      return;
    }
    if (n >= parents.size()) {
      start->LogOnce("accessory " + std::to_string(n) + " of " + save_keys::fairy(slot) +
                     " has no part name");
      return;
    }
    engine::Transform* parent = parents[n] == kRig ? &rig->transform() : Part(rig->transform(), parents[n]);
    if (!parent) {
      start->LogOnce("the preview has no part \"" + parents[n] + "\" for " + key);
      return;
    }
    engine::GameObject* object = engine::Instantiate(start->attach_obj);
    object->transform().SetParent(parent, false);
    object->transform().SetLocalPosition({rec[0], rec[1], 0});
    object->transform().SetLocalScale({rec[3], rec[4], rec[5]});
    const int order = Whole(rec[7]);
    if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
      renderer->sprite = engine::Resources::LoadSprite("accessories/" + names[n]);
      renderer->sortingOrder = order;
    }
    object->name = "i_items (" + std::to_string(order) + ")";
    if (auto* tag = object->GetComponent<ItemData>()) tag->id = Whole(rec[6]);
  }
}
