#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves its content's anchoredPosition (vertical by default), with inertia after
// release and an elastic pull back inside the viewport's bounds. Subclasses override the drag events and
// call the base versions to keep the scrolling.
class ScrollRect : public Behaviour {
 public:
  ScrollRect() { kind_ |= kind::ScrollRect; }
  enum class MovementType { Unrestricted, Elastic, Clamped };
  RectTransform* content = nullptr;
  // The visible window (the ScrollRect's own RectTransform when nullptr).
  RectTransform* viewport = nullptr;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  // Share of the velocity kept after one second.
  float decelerationRate = 0.135f;

  // Content speed in canvas pixels per second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  // Stops the inertia at once.
  void StopMovement() { velocity_ = {}; }
  // True while a drag of this view runs.
  bool isDragging() const { return dragging_; }
  // Vertical place: 1 at the top, 0 at the bottom of the content.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 protected:
  // What to add to a content position to bring the content back inside the viewport's range (zero
  // when inside); delta is a move of the content's anchoredPosition to test.
  Vector2 Overshoot(Vector2 delta) const;

 private:
  RectTransform& View() const;
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  Vector2 PointerInView(Vector2 screen) const;
  Vector2 velocity_;
  Vector2 pointerStart_;  // in the view's space
  Vector2 contentStart_;
  Vector2 prevContentPos_;
  bool dragging_ = false;
};

}  // namespace engine
