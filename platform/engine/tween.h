#pragma once

#include <cstdint>

#include "platform/engine/math.h"

namespace engine {

class Transform;

using TweenId = std::uint64_t;

// Tweens run after waits and delayed calls each frame and end with their object.
class Tween {
 public:
  // Punches the drawn scale by amount (x, y), relative to the scale, over duration seconds: it swings
  // around the object's scale (vibrato swings, fading) and ends exactly on it. It is only seen:
  // localScale() never holds it, so an edit made meanwhile stands and a save never writes it. A new
  // punch on the same transform replaces the running one.
  static TweenId PunchScale(Transform& target, Vector2 amount, float duration, int vibrato = 10,
                            float elasticity = 1);
  // Ends the tweens of a transform; the object is left as its scale says (complete changes nothing, since a
  // punch ends where it started).
  static void Kill(Transform& target, bool complete = false);
  // True when a tween on the transform runs.
  static bool IsTweening(const Transform& target);
};

}  // namespace engine
