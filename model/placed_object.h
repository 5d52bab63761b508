#pragma once

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

// The objects placed by the dress-up and room editors: their saved record and their two components. The
// rebuild of saved layouts sets the components' saved state; the editor controller on "startscript" gives
// them their behaviour (select, drag, hang on a body part, edit bubble). Where no editor controller sits on
// "startscript" (home scene, previews) they stay idle.

class MouseDragAttach;
class AttachSentaku;

// The placement record: 12 floats per placed object. Position 0-2 (an accessory's local position, an
// interior's world position), local scale 3-5, item id 6, sorting order 7, local Euler angles 8-10, lock 11.
class PlacementRecord {
 public:
  static constexpr size_t kSize = 12;
  // What the editors can make: the pinch holds every scale component within kMinScale..kMaxScale (a mirror
  // only turns the sign of x), and a finger drags an object only across the screen, which lies well inside
  // kPositionLimit world units of the origin.
  static constexpr float kMinScale = 0.3f;
  static constexpr float kMaxScale = 3.0f;
  static constexpr float kPositionLimit = 10.0f;

  // The name of a placed object: "i_items (" + number + ")", the number being an accessory's sorting order
  // or an interior's index in the room.
  static std::string ObjectName(int number);

  // The record of a placed object (its ItemData, sprite renderer and MouseDragAttach, where present).
  static std::vector<float> Write(const engine::GameObject& obj, bool worldPosition);

  // A record as stored under key; shorter ones from older saves read as unrotated and unlocked.
  PlacementRecord(std::string key, std::vector<float> floats);
  // Float i; throws std::out_of_range naming the key when the record has no such index.
  float At(size_t i) const;
  // Before the rotation is read: a record of 8 floats or fewer gets three zeros.
  void PadRotation();
  // Before the lock is read: a record of 11 floats or fewer gets one zero.
  void PadLock();
  engine::Vector3 Vector(size_t first) const { return {At(first), At(first + 1), At(first + 2)}; }
  // Id and sorting order: whole numbers stored as floats, truncated toward zero (NaN reads 0).
  int Whole(size_t i) const;
  // Index 11 equals 1.
  bool Locked() const { return At(11) == 1.0f; }
  // Throws std::out_of_range naming the key unless the record can be read whole: 8 floats (older saves,
  // unrotated and unlocked), 11 (unlocked) or more. Then pads it to 12.
  void RequireReadable();
  // Holds the numbers to what the editors can make: positions and angles finite (0 otherwise), positions
  // within kPositionLimit, scales finite (1 otherwise) and within kMinScale..kMaxScale by size, keeping a
  // mirror's sign, angles wrapped into one turn. Returns how many numbers it changed.
  int HoldInRange();
  const std::vector<float>& floats() const { return r_; }

 private:
  std::string key_;
  std::vector<float> r_;
};

// What the editor controller on "startscript" does with the events of its placed objects.
class PlacedObjectEditor {
 public:
  virtual ~PlacedObjectEditor() = default;
  virtual void PressAttach(MouseDragAttach& obj) = 0;
  virtual void DragAttach(MouseDragAttach& obj, const engine::PointerEventData& e) = 0;
  virtual void ReleaseAttach(MouseDragAttach& obj) = 0;
  virtual void ReleaseSentaku(AttachSentaku& obj) = 0;
  // The object is about to be freed: forget it.
  virtual void Forget(engine::GameObject& obj) = 0;
};

// The editor controller of the active scene ("startscript"), or nullptr.
PlacedObjectEditor* FindPlacedObjectEditor();

// Select and drag of a placed object.
class MouseDragAttach : public engine::Behaviour {
 public:
  // The lock: a locked object is not dragged (and in the room editor not turned or pinched).
  bool cannot_drag = false;
  // The fairy object "kyara", found when the object starts.
  engine::GameObject* Kyara = nullptr;
  // Where the finger held it at the press, from its position (world units): a drag keeps the object at the
  // same place under the finger, so that a press off its middle does not make it jump.
  engine::Vector2 grab;

  void Start() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDestroy() override;
};

// Opens the edit bubble of a placed object on a tap.
class AttachSentaku : public engine::Behaviour {
 public:
  // The object's world x and y at the last press.
  float posX = 0, posY = 0;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
};
