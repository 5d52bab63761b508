#pragma once

#include "platform/engine/event.h"
#include "platform/engine/selectable.h"

namespace engine {

class RectTransform;

// A horizontal UI slider: pressing or dragging on it sets the value from the pointer's place.
class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  // Values are rounded to whole numbers.
  bool wholeNumbers = false;
  Event<float> onValueChanged;
  // Filled part (anchorMax.x follows the value) and handle (anchors follow the value); either may be null.
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;

  // Current value.
  float value() const { return value_; }
  // Sets the value (clamped, rounded when wholeNumbers); onValueChanged runs when it changed.
  void SetValue(float v);
  // Sets the value without calling onValueChanged.
  void SetValueWithoutNotify(float v);
  // Value as 0..1 between min and max.
  float normalizedValue() const;
  // Sets the value from 0..1.
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  float Clean(float v) const;
  void SetFromPointer(const PointerEventData& e);
  float value_ = 0;
};

}  // namespace engine
