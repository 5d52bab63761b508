#pragma once

#include "platform/engine/event.h"
#include "platform/engine/selectable.h"

namespace engine {

// A UI button: a press and release on it (not turned into a drag of a scroll view) calls onClick.
// Needs a Graphic that is a raycast target on its object or a child.
class Button : public Selectable {
 public:
  Event<> onClick;

  // Calls onClick now as a tap would (no effect when not interactable or not active).
  void Click();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
};

}  // namespace engine
