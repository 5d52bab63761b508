#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace fairy_rig {

// Builds the fairy rig "kyara"-style under parent: an object with the rig's animator ("anim/kyara") and its
// body parts as direct children in the rig's child order, each with a sprite renderer. Facing left at the
// rig's scale of 128.
engine::GameObject* Build(const std::string& name, engine::Transform* parent = nullptr);

}  // namespace fairy_rig
