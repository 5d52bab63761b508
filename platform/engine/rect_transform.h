#pragma once

#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace engine {

// Transform of a UI object: a rectangle placed by anchors in its parent's rectangle. Units are canvas
// pixels (1080 x 1920 reference) for screen-space canvases and world units for world-space canvases.
// The local position follows from the anchors: local = anchor point in the parent - parent pivot point
// + anchoredPosition; setting the local or world position moves anchoredPosition.
class RectTransform : public Transform {
 public:
  RectTransform() { kind_ |= kind::RectTransform; }
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  // Size beyond the anchors' span (equals the size when both anchors coincide).
  Vector2 sizeDelta{100, 100};
  // Offset of the pivot from the anchor point.
  Vector2 anchoredPosition;

  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 p) override;

  // The rectangle in local space (relative to its own pivot).
  Rect rect() const;
  // rect() and localPosition() for a given parent rectangle (layout passes that know it already).
  Rect RectWithin(Rect parentRect) const;
  Vector3 LocalPositionWithin(Rect parentRect) const;
  // Current size (rect().width, rect().height).
  Vector2 size() const { return rect().size(); }
  // Sets sizeDelta so that the size becomes s.
  void SetSize(Vector2 s);
  // Puts both anchors at a, keeping nothing else.
  void SetAnchors(Vector2 a) { anchorMin = anchorMax = a; }
  // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  // True when a world point lies inside the rectangle (after rotation and scale).
  bool ContainsWorldPoint(Vector2 world) const;

 private:
  Vector2 AnchorReference() const;
  Rect ParentRect() const;
};

}  // namespace engine
