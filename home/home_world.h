#pragma once

// Where the home scene puts the fairy, its food and its speech bubble, in world units (see
// scenekit/world_layout.h).

namespace home_world {

inline constexpr float kAwayX = -11;           // the fairy waits here, off screen, while exploring
inline constexpr float kOffScreenX = -10.68f;  // the walk-out ends and the way back starts left of this
inline constexpr float kReturnX = 3;           // the fairy walks back in from here
inline constexpr float kHandOverX = 0.5f;      // the fairy stands here while food or an item reaches it
inline constexpr float kFoodFloorY = -4.68f;   // falling food stops at this height
inline constexpr float kBubbleAbove = 1.5f;    // the speech bubble sits this far above the fairy
inline constexpr float kBubbleSide = 0.5f;     // ... and this far to the side it faces

}  // namespace home_world
