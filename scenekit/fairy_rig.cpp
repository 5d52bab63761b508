/*
 * Assembles the objects of a fairy and of a worn accessory, and looks up the height at which a
 * species stands. The height lookup answers bad table data with a default instead of an exception.
 */
#include "scenekit/fairy_rig.h"

#include <array>
#include <cmath>
#include <exception>

#include "model/character.h"
#include "model/item_data.h"
#include "platform/engine/animator.h"
#include "platform/engine/sprite_renderer.h"
#include "scenekit/world_layout.h"

namespace fairy_rig {
namespace {

// Child order of the rig (back to front in a typical look); the looks set sprites and sorting orders.
constexpr std::size_t kSpeciesYColumn = 5;

constexpr std::array<const char*, 11> kParts{"wing_r", "wing_l", "tail",  "ear_r", "ear_l", "foot_r",
                                             "foot_l", "body",   "arm_r", "arm_l", "head"};

}  // namespace

engine::GameObject* Build(const std::string& name, engine::Transform* parent) {
  engine::GameObject* rig = engine::GameObject::Create(name, parent);
  rig->transform().SetLocalScale({world_layout::kRigScale, world_layout::kRigScale, 1});
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    engine::GameObject* part = engine::GameObject::Create(kParts[i], &rig->transform());
    // Later parts lie in front: wing_r gets 0 - 9 = -9, body -2, arm_l 0 and head 1.
    part->AddComponent<engine::SpriteRenderer>()->sortingOrder = static_cast<int>(i) - 9;
  }
  rig->AddComponent<engine::Animator>()->LoadController(kAnimatorController);
  return rig;
}

engine::GameObject* BuildAccessory(engine::Scene& scene) {
  engine::GameObject* object = scene.CreateGameObject("i_items");
  object->tag = "acce";
  object->AddComponent<engine::SpriteRenderer>();
  object->AddComponent<ItemData>();
  return object;
}

float SpeciesY(const TableRows& zukan, std::size_t row) {
  // Row 0 counts as no species. Column 5 needs at least six cells in the row.
  if (row == 0 || row >= zukan.size() || zukan[row].size() <= kSpeciesYColumn) return kDefaultSpeciesY;
  try {
    const float y = DataBase::Float(zukan[row][kSpeciesYColumn]);
    return std::isfinite(y) ? y : kDefaultSpeciesY;
  } catch (const std::exception&) {
    return kDefaultSpeciesY;
  }
}

float SpeciesY(const TableRows& zukan, const std::string& nowSpecies) {
  // Ids count from 0, rows from 1: id 0 reads row 1. An id of -1 gives row 0 and so the default
  // height; anything lower wraps to a huge index and ends there too.
  return SpeciesY(zukan, static_cast<std::size_t>(Character::Species_id(nowSpecies, zukan) + 1));
}

}  // namespace fairy_rig
