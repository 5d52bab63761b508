/*
 * Converts placed objects to float records, checks and repairs stored records, and forwards the
 * pointer events of placed objects to the scene's editor controller. A short stored record has to
 * be padded, by RequireReadable or the two Pad methods, before its rotation or lock is read. The
 * two behaviours only note positions at the press; they look the controller up for each event and
 * leave the rest to it.
 */
#include "model/placed_object.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "model/item_data.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"

std::vector<float> PlacementRecord::Write(const engine::GameObject& obj, bool worldPosition) {
  const engine::Transform& t = obj.transform();
  engine::Vector3 p = worldPosition ? t.position() : t.localPosition();
  engine::Vector3 s = t.localScale();
  engine::Vector3 e = t.localEulerAngles();
  auto* item = obj.GetComponent<ItemData>();
  auto* sprite = obj.GetComponent<engine::SpriteRenderer>();
  auto* drag = obj.GetComponent<MouseDragAttach>();
  return {p.x,
          p.y,
          p.z,
          s.x,
          s.y,
          s.z,
          static_cast<float>(item ? item->id : 0),
          static_cast<float>(sprite ? sprite->sortingOrder : 0),
          e.x,
          e.y,
          e.z,
          drag && drag->cannot_drag ? 1.0f : 0.0f};
}

std::string PlacementRecord::ObjectName(int number) {
  return "i_items (" + std::to_string(number) + ")";
}

PlacementRecord::PlacementRecord(std::string key, std::vector<float> floats)
    : key_(std::move(key)), r_(std::move(floats)) {}

float PlacementRecord::At(size_t i) const {
  if (i >= r_.size()) {
    throw std::out_of_range("placement record " + key_ + " holds " + std::to_string(r_.size()) +
                            " floats, index " + std::to_string(i) + " is missing");
  }
  return r_[i];
}

void PlacementRecord::PadRotation() {
  // Eight floats become 11, and PadLock then makes 12. In the other order the lock's zero would
  // make 9, and this test would no longer add the angles.
  if (r_.size() <= 8) r_.insert(r_.end(), 3, 0.0f);
}

void PlacementRecord::PadLock() {
  if (r_.size() <= 11) r_.push_back(0.0f);
}

void PlacementRecord::RequireReadable() {
  const size_t n = r_.size();
  // A record of 9 or 10 floats breaks off among the three angles, where neither padding step would
  // complete it correctly.
  if (n < 8 || n == 9 || n == 10) {
    throw std::out_of_range("placement record " + key_ + " holds " + std::to_string(n) +
                            " floats, not 8, 11 or 12");
  }
  PadRotation();
  PadLock();
}

int PlacementRecord::HoldInRange() {
  int changed = 0;
  auto hold = [&](float& v, float held) {
    if (v != held) ++changed;  // a NaN differs from everything
    v = held;
  };
  auto position = [](float v) {
    return std::isfinite(v) ? std::clamp(v, -kPositionLimit, kPositionLimit) : 0.0f;
  };
  auto scale = [](float v) {
    if (!std::isfinite(v)) return 1.0f;
    // The size is clamped without its sign, so -5 becomes -3 and 0 becomes 0.3.
    const float size = std::clamp(std::fabs(v), kMinScale, kMaxScale);
    return v < 0 ? -size : size;
  };
  auto angle = [](float v) {
    if (!std::isfinite(v)) return 0.0f;
    // fmod keeps the sign: 725 becomes 5 and -450 becomes -90, while exactly 360 stays.
    return std::fabs(v) <= 360.0f ? v : std::fmod(v, 360.0f);
  };
  // Id, sorting order and lock (6, 7 and 11) are left alone, and a short record is handled as far
  // as it goes.
  for (size_t i = 0; i < r_.size() && i < kSize; ++i) {
    float& v = r_[i];
    if (i <= 2)
      hold(v, position(v));
    else if (i <= 5)
      hold(v, scale(v));
    else if (i >= 8 && i <= 10)
      hold(v, angle(v));
  }
  return changed;
}

int PlacementRecord::Whole(size_t i) const {
  float v = std::trunc(At(i));
  if (std::isnan(v)) return 0;
  // Casting a float beyond int's range is undefined, so both ends are caught first. The largest
  // int rounds up to 2147483648 as a float, hence >= below.
  if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

PlacedObjectEditor* FindPlacedObjectEditor() {
  engine::GameObject* script = engine::GameObject::Find("startscript");
  return script ? script->GetComponent<PlacedObjectEditor>() : nullptr;
}

void MouseDragAttach::Start() {
  Kyara = engine::GameObject::Find("kyara");
}

void MouseDragAttach::OnPointerDown(engine::PointerEventData& e) {
  // Looks again when Start found nothing or has not run yet.
  if (!Kyara) Kyara = engine::GameObject::Find("kyara");
  const engine::Vector3 p = transform().position();
  // Object minus finger: an object at x 2.0 pressed at 2.5 stores -0.5, and adding that to the
  // finger's position gives the object's place.
  grab = {p.x - e.worldPosition.x, p.y - e.worldPosition.y};
  if (PlacedObjectEditor* editor = FindPlacedObjectEditor()) editor->PressAttach(*this);
}

void MouseDragAttach::OnPointerDrag(engine::PointerEventData& e) {
  if (PlacedObjectEditor* editor = FindPlacedObjectEditor()) editor->DragAttach(*this, e);
}

void MouseDragAttach::OnPointerUp(engine::PointerEventData&) {
  if (PlacedObjectEditor* editor = FindPlacedObjectEditor()) editor->ReleaseAttach(*this);
}

void MouseDragAttach::OnDestroy() {
  if (PlacedObjectEditor* editor = FindPlacedObjectEditor()) editor->Forget(*gameObject());
}

void AttachSentaku::OnPointerDown(engine::PointerEventData&) {
  // Notes where the object stood at the press; ReleaseSentaku receives this component, and with it
  // these two numbers.
  engine::Vector3 p = transform().position();
  posX = p.x;
  posY = p.y;
}

void AttachSentaku::OnPointerUp(engine::PointerEventData&) {
  if (PlacedObjectEditor* editor = FindPlacedObjectEditor()) editor->ReleaseSentaku(*this);
}
