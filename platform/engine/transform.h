#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

// 2D affine map (rotation about z, scale, translation) with a separate z offset.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1;  // | a c | linear part
  float tx = 0, ty = 0;              // | b d |
  float z = 0;
  // Maps a point.
  Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + z}; }
  // Maps a direction (no translation).
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The inverse map (identity for a degenerate map).
  Affine2D Inverse() const;
  // this after other: (this * other)(p) = this(other(p)).
  Affine2D operator*(const Affine2D& other) const;
};

// Place of an object in its scene: parent, ordered children, local position, rotation (Euler angles,
// applied about z in 2D; x and y are kept and reported) and scale. World values follow the parents.
class Transform : public Component {
 public:
  // Parent, or nullptr at the scene root.
  Transform* parent() const { return parent_; }
  // The topmost ancestor (itself at the root).
  Transform& root();
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept, otherwise
  // the local values are. nullptr moves it to the scene root. Appends it as the last child (a destroyed
  // object takes the new parent's space but stays out of its children).
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  // True when this is parent or lies below it.
  bool IsChildOf(const Transform& parent) const;

  // Number of direct children. An object leaves its parent's children at the Destroy call.
  int childCount() const { return static_cast<int>(children_.size()); }
  // Child by index in sibling order; throws MissingObjectError when out of range.
  Transform& GetChild(int index) const;
  // The direct children in sibling order, as a copy: destroying them while walking it is safe.
  std::vector<Transform*> children() const { return children_; }
  // Finds a descendant by child name ("kyara") or path ("setumei_w/setumei"), active or not; nullptr if none.
  Transform* Find(std::string_view nameOrPath) const;
  // Like Find but throws MissingObjectError naming the missing part and where it was looked for.
  Transform& FindOrThrow(std::string_view nameOrPath) const;

  // Index among the parent's children (or among the scene roots); -1 once destroyed.
  int GetSiblingIndex() const;
  // Moves it to index among its siblings (clamped); nothing once destroyed.
  void SetSiblingIndex(int index);
  // Moves it to the front of its siblings (drawn first in UI).
  void SetAsFirstSibling();
  // Moves it to the end of its siblings (drawn last in UI).
  void SetAsLastSibling();

  // Position relative to the parent.
  virtual Vector3 localPosition() const { return localPosition_; }
  // Sets the position relative to the parent.
  virtual void SetLocalPosition(Vector3 p);
  // World position.
  Vector3 position() const;
  // Sets the world position.
  void SetPosition(Vector3 p);
  // Rotation relative to the parent, degrees.
  Vector3 localEulerAngles() const { return localEuler_; }
  // Sets the rotation relative to the parent, degrees.
  void SetLocalEulerAngles(Vector3 e);
  // World rotation: the sum of the local rotations from the root down, degrees (z wrapped to 0..360).
  Vector3 eulerAngles() const;
  // Sets the world rotation, degrees.
  void SetEulerAngles(Vector3 e);
  // Adds to the local rotation, degrees.
  void Rotate(Vector3 euler);
  // Scale relative to the parent (negative x mirrors).
  Vector3 localScale() const { return localScale_; }
  // Sets the scale relative to the parent.
  void SetLocalScale(Vector3 s);
  // World scale: the product of the local scales from the root down (a running punch left out).
  Vector3 lossyScale() const;
  // The tap's punch: a factor on the drawn x and y scale that only drawing, hit shapes and the world
  // positions below see; localScale, lossyScale and so every edit and save never do. (1, 1) when none runs.
  Vector2 punch() const { return punch_; }
  // Set by the punch tween.
  void SetPunch(Vector2 factor);
  // Moves by a world offset.
  void Translate(Vector3 offset);

  // Map from this object's local space to world space.
  Affine2D localToWorld() const;
  // Map from this object's local space to its parent's space.
  Affine2D localMatrix() const { return MatrixAt(localPosition()); }
  // The same map with the local position given (layout passes that know it already).
  Affine2D MatrixAt(Vector3 localPos) const;
  // The engine's count of changes to what draws (EngineState::drawChanges) as of the last change counted at
  // this transform, its object's components or anything below it; 0 before any. A canvas whose root
  // stamp stands still has nothing below it that moved, came, went, showed or hid.
  std::uint64_t drawnChangeAt() const { return drawnChangeAt_; }
  // Likewise for the changes counted strictly below this transform, leaving out those an animator makes to
  // its own rig while it plays it (EngineState::animating): while it stands still, nothing else wrote to
  // the parts below (an animator's still layers rest on it).
  std::uint64_t foreignChangeBelowAt() const { return foreignChangeBelowAt_; }

  // Local point to world.
  Vector3 TransformPoint(Vector3 p) const { return localToWorld().Apply(p); }
  // World point to local.
  Vector3 InverseTransformPoint(Vector3 p) const { return localToWorld().Inverse().Apply(p); }

 protected:
  Vector3 localPosition_;
  Vector3 localEuler_;
  Vector3 localScale_{1, 1, 1};
  Vector2 punch_{1, 1};

 private:
  friend class GameObject;
  friend class Scene;
  friend struct EngineInternals;
  friend const std::vector<Transform*>& ChildList(const Transform& t);
  friend void Destroy(GameObject* object);
  friend void NoteDrawChange(const Transform& where);
  std::vector<Transform*>& SiblingList() const;
  Transform* parent_ = nullptr;
  std::uint64_t drawnChangeAt_ = 0;
  std::uint64_t foreignChangeBelowAt_ = 0;
  std::vector<Transform*> children_;
};

}  // namespace engine
