#pragma once

#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/math.h"

namespace engine {

class Collider2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  float distance = 0;
  Transform& transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

struct RaycastHit {
  Collider2D* collider = nullptr;
  Vector3 point;
  float distance = 0;
  Transform& transform() const;
};

// 2D hit shapes of the active scene (enabled colliders on active objects).
class Physics2D {
 public:
  // Every shape hit by a ray from origin along direction up to distance, nearest first. A zero direction
  // tests the point itself (every shape containing origin, by z then creation order).
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = 1e9f);
  // Every shape containing the point.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
  // The first shape containing the point (nearest the camera), or nullptr.
  static Collider2D* OverlapPoint(Vector2 point);
};

// 3D ray casts: hit shapes are flat at their object's z.
class Physics {
 public:
  // The nearest shape along the ray within maxDistance; false when none.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e9f);
};

}  // namespace engine
