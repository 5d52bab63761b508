#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace engine {

// A 2D hit shape. Objects with one get pointer events; 2D ray casts find it. Disabled ones are skipped.
class Collider2D : public Behaviour {
 public:
  Collider2D() { kind_ |= kind::Collider2D; }
  bool isTrigger = true;
  // True when a world point lies inside the shape.
  virtual bool OverlapPoint(Vector2 world) const = 0;
  // World bounding rectangle.
  virtual Rect WorldBounds() const = 0;
};

// A polygon hit shape in local units. Empty points take the outline of the object's sprite when the
// collider wakes or when CreateFromSprite is called: the visible shape its sidecar gives, else its rectangle.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D() { kind_ |= kind::PolygonCollider2D; }
  std::vector<Vector2> points;
  Vector2 offset;

  // Sets the outline from the SpriteRenderer on the object (nothing without one).
  void CreateFromSprite();
  void Awake() override;
  bool OverlapPoint(Vector2 world) const override;
  Rect WorldBounds() const override;
  // The outline in world space.
  std::vector<Vector2> WorldPoints() const;
};

// A box hit shape in local units.
class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() { kind_ |= kind::BoxCollider2D; }
  Vector2 size{1, 1};
  Vector2 offset;
  bool OverlapPoint(Vector2 world) const override;
  Rect WorldBounds() const override;
};

}  // namespace engine
