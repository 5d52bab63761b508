#pragma once

// What makes a release a tap on the list rows, the placed objects and the favourite tiles, and the punch an
// accepted tap plays. Each screen adds its own tests (see menu_row.h).

#include "platform/engine/math.h"

namespace engine {
class Transform;
}

namespace tap_rule {

// The punch of an accepted tap: the drawn scale swings by this much for this long.
inline constexpr engine::Vector2 kPunch{0.2f, 0.2f};
inline constexpr float kPunchSeconds = 0.3f;

// False while the pointer swipes fast to the left: the frame's horizontal motion ("Mouse X", pixels times
// 0.1) is -10 or less.
bool NotSwipingLeft();
// Plays the tap's punch on the object.
void Punch(engine::Transform& target);

}  // namespace tap_rule
