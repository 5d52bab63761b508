#pragma once

// The world every scene shares, in world units: an orthographic camera of half-height 5, so the portrait
// screen shows x -2.81..2.81, y -5..5 and the 1920 pixels of the reference canvas span 10 units.

namespace world_layout {

inline constexpr float kRigScale = 128;               // the rig's local scale: (-128, 128, 1) faces right
inline constexpr float kWorldPerPixel = 10.f / 1920;  // world units per reference canvas pixel

}  // namespace world_layout
