#pragma once

#include <cstddef>
#include <string>

#include "model/data_base.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace fairy_rig {

// Builds the fairy rig "kyara"-style under parent: an object with the rig's animator ("anim/kyara") and its
// body parts as direct children in the rig's child order, each with a sprite renderer. Facing left at the
// rig's scale of 128.
engine::GameObject* Build(const std::string& name, engine::Transform* parent = nullptr);
// The rig's animator controller, "anim/kyara.json".
inline constexpr char kAnimatorController[] = "kyara";

// A worn accessory as a scene that only shows it builds it: "i_items" tagged "acce", with a sprite renderer
// and its item tag. The scenes that move accessories add their handlers to it.
engine::GameObject* BuildAccessory(engine::Scene& scene);

// Where a fairy stands when its species' row gives no height.
inline constexpr float kDefaultSpeciesY = -3.5f;

// The world y the fairy of a species stands at: column 5 of row `row` of "zukan_db" (the species number),
// or kDefaultSpeciesY when the row is missing, too short or holds no finite number there.
float SpeciesY(const TableRows& zukan, std::size_t row);
// The same for a fairy's current species, by name (Character::now_species).
float SpeciesY(const TableRows& zukan, const std::string& nowSpecies);

}  // namespace fairy_rig
