#include "model/set_attach.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "model/item_data.h"
#include "model/placed_object.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite_renderer.h"

namespace {

constexpr char kFairy[] = "kyara";
constexpr char kRoom[] = "interiors";
constexpr char kWallpaper[] = "haikei";

PlacementRecord Read(const std::string& key) {
  return PlacementRecord(key, SaveData::GetList<float>(key, {}));
}

template <class T>
T& Require(engine::GameObject& obj, const char* what) {
  T* c = obj.GetComponent<T>();
  if (c == nullptr) throw std::runtime_error(obj.name + " has no " + what);
  return *c;
}

engine::SpritePtr Sprite(const std::string& folder, const std::string& name) {
  if (name.empty()) return nullptr;
  return engine::Resources::LoadSprite(folder + name);
}

void ApplyLock(engine::GameObject& obj, PlacementRecord& r) {
  r.PadLock();
  if (auto* drag = obj.GetComponent<MouseDragAttach>()) drag->cannot_drag = r.Locked();
}

}  // namespace

void Set_Attach::Set_Accessory(int id) {
  getCharacter =
      SaveData::GetClass(save_keys::fairy(SaveData::GetInt(save_keys::current_id, 0)), Character());
  engine::GameObject& kyara = engine::GameObject::FindOrThrow(kFairy);

  for (size_t n = 0; n < getCharacter.accessory_name_list.size(); ++n) {
    PlacementRecord r = Read(save_keys::accessory(id, static_cast<int>(n)));
    engine::GameObject* obj = engine::Instantiate(attach_obj);

    if (n >= getCharacter.accessory_parent_list.size()) {
      throw std::out_of_range("accessory " + std::to_string(n) + " of " + save_keys::fairy(id) +
                              " has no parent name");
    }
    const std::string& parentName = getCharacter.accessory_parent_list[n];
    engine::Transform& parent =
        parentName == kFairy ? kyara.transform() : kyara.transform().FindOrThrow(parentName);
    obj->transform().SetParent(&parent, false);

    obj->transform().SetLocalPosition({r.At(0), r.At(1), 0});
    obj->transform().SetLocalScale(r.Vector(3));
    r.PadRotation();
    obj->transform().SetEulerAngles(r.Vector(8));

    auto& renderer = Require<engine::SpriteRenderer>(*obj, "sprite renderer");
    renderer.sprite = Sprite("accessories/", getCharacter.accessory_name_list[n]);
    renderer.sortingOrder = r.Whole(7);
    obj->name = "i_items (" + std::to_string(renderer.sortingOrder) + ")";
    Require<ItemData>(*obj, "ItemData").id = r.Whole(6);
    ApplyLock(*obj, r);
  }
}

void Set_Attach::Set_Interior(int id) {
  engine::GameObject& room = engine::GameObject::FindOrThrow(kRoom);
  std::vector<engine::Transform*> old = room.transform().children();
  for (engine::Transform* child : old)
    engine::Destroy(child->gameObject());

  engine::GameObject& wallpaper = engine::GameObject::FindOrThrow(kWallpaper);
  Require<engine::SpriteRenderer>(wallpaper, "sprite renderer").sprite =
      Sprite("kabegami/", SaveData::GetString(save_keys::kabegami(id), ""));

  // A record that cannot be read (too short, or a sprite renderer missing) is left out and the rest of the
  // layout is built; one log line tells how many were left out.
  std::vector<std::string> names = SaveData::GetList<std::string>(save_keys::interior_name_list(id), {});
  int skipped = 0;
  std::string firstReason;
  for (size_t n = 0; n < names.size(); ++n) {
    engine::GameObject* obj = nullptr;
    try {
      PlacementRecord r = Read(save_keys::interior(id, static_cast<int>(n)));
      r.At(5);  // position and scale must be there before anything is built
      obj = engine::Instantiate(attach_obj);
      obj->transform().SetPosition(r.Vector(0));
      obj->transform().SetParent(&room.transform(), true);
      obj->name = "i_items (" + std::to_string(n) + ")";

      obj->transform().SetLocalScale(r.Vector(3));
      r.PadRotation();
      obj->transform().SetEulerAngles(r.Vector(8));

      auto& renderer = Require<engine::SpriteRenderer>(*obj, "sprite renderer");
      renderer.sprite = Sprite("interior/", names[n]);
      renderer.sortingOrder = r.Whole(7);
      Require<ItemData>(*obj, "ItemData").id = r.Whole(6);
      ApplyLock(*obj, r);
    } catch (const std::exception& e) {
      if (obj) engine::Destroy(obj);
      if (skipped++ == 0) firstReason = e.what();
    }
  }
  if (skipped > 0) {
    engine::Log::Warning("room layout " + std::to_string(id) + ": " + std::to_string(skipped) +
                         " object(s) left out, the first because " + firstReason);
  }
}
