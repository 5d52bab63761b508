#pragma once

#include <cstdint>

#include "platform/engine/math.h"

namespace engine {

class Transform;

using TweenId = std::uint64_t;

// Tweens run after waits and delayed calls each frame and end with their object.
class Tween {
 public:
  // Punches the local scale by amount (x, y) over duration seconds: it swings around the scale it had
  // when the punch started (vibrato swings, fading) and ends exactly on it. A new punch on the same
  // transform first puts it back on the start scale of the running one.
  static TweenId PunchScale(Transform& target, Vector2 amount, float duration, int vibrato = 10,
                            float elasticity = 1);
  // Ends the tweens of a transform; complete puts it on their end value.
  static void Kill(Transform& target, bool complete = false);
  // True when a tween on the transform runs.
  static bool IsTweening(const Transform& target);
};

}  // namespace engine
