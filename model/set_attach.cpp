/*
 * Rebuilds stored placements as scene objects, worn accessories on a fairy and furniture in a
 * room. A stored name list sets how many objects there are, and the position n in it picks both
 * the sprite and the placement record. Each object is read, instantiated, placed and dressed
 * inside its own try block, so a failure costs that object alone and is gathered for one log line.
 * Finding the rig, the room or the wallpaper happens outside those blocks, so an exception there
 * ends the whole rebuild.
 */
#include "model/set_attach.h"

#include <algorithm>
#include <cmath>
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

template <class T>
T& Require(engine::GameObject& obj, const char* what) {
  T* c = obj.GetComponent<T>();
  if (c == nullptr) throw std::runtime_error(obj.name + " has no " + what);
  return *c;
}

// An empty name gives a null sprite without asking the loader, so a layout with no stored
// wallpaper clears the old picture.
engine::SpritePtr Sprite(const std::string& folder, const std::string& name) {
  if (name.empty()) return nullptr;
  return engine::Resources::LoadSprite(folder + name);
}

// What one rebuild left out and held in range, told in one log line at its end.
class RebuildNotes {
 public:
  explicit RebuildNotes(std::string what) : what_(std::move(what)) {}
  // Keeps the reason of the first call only; later calls just add to the count.
  void LeftOut(const std::string& reason, std::size_t count = 1) {
    if (leftOut_ == 0) firstReason_ = reason;
    leftOut_ += count;
  }
  // Counts numbers, not objects, and includes those of a record whose object is left out
  // afterwards.
  void Held(int numbers) { held_ += numbers; }
  void Tell() const {
    if (leftOut_ == 0 && held_ == 0) return;
    std::string line = what_ + ":";
    if (leftOut_ > 0)
      line.append(" ")
          .append(std::to_string(leftOut_))
          .append(" object(s) left out, the first because ")
          .append(firstReason_)
          .append(";");
    if (held_ > 0)
      line.append(" ").append(std::to_string(held_)).append(" number(s) held to what the editors make;");
    // Both parts end in a semicolon, so whichever came last loses it here.
    line.pop_back();
    engine::Log::Warning(line);
  }

 private:
  std::string what_;
  std::size_t leftOut_ = 0;
  int held_ = 0;
  std::string firstReason_;
};

// The record under key, whole and with its numbers held in range; throws when it cannot be read.
PlacementRecord Read(const std::string& key, RebuildNotes& notes) {
  PlacementRecord r(key, SaveData::GetList<float>(key, {}));
  r.RequireReadable();
  notes.Held(r.HoldInRange());
  return r;
}

// What the record gives a rebuilt object besides its place: sprite, sorting order, item id and lock.
void Dress(engine::GameObject& obj, const PlacementRecord& r, engine::SpritePtr sprite) {
  auto& renderer = Require<engine::SpriteRenderer>(obj, "sprite renderer");
  renderer.sprite = std::move(sprite);
  renderer.sortingOrder = r.Whole(7);
  Require<ItemData>(obj, "ItemData").id = r.Whole(6);
  // Unlike the renderer and ItemData, the drag component is optional: without it the object is
  // still built and the lock has no effect.
  if (auto* drag = obj.GetComponent<MouseDragAttach>()) drag->cannot_drag = r.Locked();
}

}  // namespace

std::vector<std::string> Set_Attach::Set_Accessory(int id) {
  // The name lists come from the slot in current_id but the record keys from id, so both must mean
  // the same slot for names and placements to match.
  getCharacter =
      SaveData::GetClass(save_keys::fairy(SaveData::GetInt(save_keys::current_id, 0)), Character());
  return HangAccessories(getCharacter, id, engine::GameObject::FindOrThrow(kFairy), attach_obj);
}

std::vector<std::string> Set_Attach::HangAccessories(const Character& fairy, int slot,
                                                     engine::GameObject& rig, const engine::Prefab& prefab) {
  RebuildNotes notes(save_keys::fairy(slot) + "'s accessories");
  std::vector<std::string> leftOut;
  const std::vector<std::string>& names = fairy.accessory_name_list;
  const std::vector<std::string>& parents = fairy.accessory_parent_list;
  int hung = 0;
  for (size_t n = 0; n < names.size(); ++n) {
    // The limit counts accessories hung, not names passed. With 52 names and record 3 unreadable,
    // 50 hang by n = 50, then the one name left at n = 51 joins the first failure: two are
    // returned.
    if (hung == kMostWorn) {
      notes.LeftOut("a fairy wears at most " + std::to_string(kMostWorn), names.size() - n);
      leftOut.insert(leftOut.end(), names.begin() + static_cast<std::ptrdiff_t>(n), names.end());
      break;
    }
    engine::GameObject* obj = nullptr;
    try {
      // Everything the object needs is read before it is made.
      const PlacementRecord r = Read(save_keys::accessory(slot, static_cast<int>(n)), notes);
      if (n >= parents.size())
        throw std::out_of_range("accessory " + std::to_string(n) + " has no part name");
      // The rig's own name stands for its root, which is taken directly; other names are looked up
      // below it.
      engine::Transform* parent = parents[n] == kFairy ? &rig.transform() : rig.transform().Find(parents[n]);
      if (!parent) throw std::out_of_range("the fairy has no part \"" + parents[n] + "\"");

      obj = engine::Instantiate(prefab);
      obj->transform().SetParent(parent, false);
      // The place is relative to the body part, so the accessory moves with it; depth is fixed at
      // 0.
      obj->transform().SetLocalPosition({r.At(0), r.At(1), 0});
      obj->transform().SetLocalScale(r.Vector(3));
      obj->transform().SetEulerAngles(r.Vector(8));
      Dress(*obj, r, Sprite("accessories/", names[n]));
      obj->name = PlacementRecord::ObjectName(r.Whole(7));
      ++hung;
    } catch (const std::exception& e) {
      // Still null when reading or the part lookup failed, as nothing had been made yet.
      if (obj) engine::Destroy(obj);
      notes.LeftOut(e.what());
      leftOut.push_back(names[n]);
    }
  }
  notes.Tell();
  return leftOut;
}

void Set_Attach::Set_Interior(int id) {
  engine::GameObject& room = engine::GameObject::FindOrThrow(kRoom);
  // A copy, because destroyed children leave the room at once and would change the list during the
  // loop.
  std::vector<engine::Transform*> old = room.transform().children();
  for (engine::Transform* child : old)
    engine::Destroy(child->gameObject());

  engine::GameObject& wallpaper = engine::GameObject::FindOrThrow(kWallpaper);
  Require<engine::SpriteRenderer>(wallpaper, "sprite renderer").sprite =
      Sprite("kabegami/", SaveData::GetString(save_keys::kabegami(id), ""));

  RebuildNotes notes("room layout " + std::to_string(id));
  std::vector<std::string> names = SaveData::GetList<std::string>(save_keys::interior_name_list(id), {});
  int placed = 0;
  for (size_t n = 0; n < names.size(); ++n) {
    if (placed == kMostPlaced) {
      notes.LeftOut("a room holds at most " + std::to_string(kMostPlaced), names.size() - n);
      break;
    }
    engine::GameObject* obj = nullptr;
    try {
      const PlacementRecord r = Read(save_keys::interior(id, static_cast<int>(n)), notes);
      obj = engine::Instantiate(attach_obj);
      obj->transform().SetPosition(r.Vector(0));
      // The saved place is a world position, kept through the parenting by true. The scale is set
      // afterwards so that the stored numbers stay the local scale.
      obj->transform().SetParent(&room.transform(), true);
      obj->name = PlacementRecord::ObjectName(static_cast<int>(n));
      obj->transform().SetLocalScale(r.Vector(3));
      obj->transform().SetEulerAngles(r.Vector(8));
      Dress(*obj, r, Sprite("interior/", names[n]));
      ++placed;
    } catch (const std::exception& e) {
      if (obj) engine::Destroy(obj);
      notes.LeftOut(e.what());
    }
  }
  notes.Tell();
}
