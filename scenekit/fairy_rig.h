#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace fairy_rig {

// Builds the fairy rig "kyara"-style under parent: an object with the rig's animator ("anim/kyara") and its
// body parts as direct children in the rig's child order, each with a sprite renderer. Facing left at the
// rig's scale of 128.
engine::GameObject* Build(const std::string& name, engine::Transform* parent = nullptr);

// A worn accessory as a scene that only shows it builds it: "i_items" tagged "acce", with a sprite renderer
// and its item tag. The scenes that move accessories add their handlers to it.
engine::GameObject* BuildAccessory(engine::Scene& scene);

}  // namespace fairy_rig
