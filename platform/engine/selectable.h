#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace engine {

class Graphic;

// Base of the UI controls: interactable switch and a tint on the target graphic while pressed or off.
class Selectable : public Behaviour {
 public:
  Selectable() { kind_ |= kind::Selectable; }
  bool interactable = true;
  // The graphic tinted by state (the object's own Graphic when nullptr).
  Graphic* targetGraphic = nullptr;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  // True while a pointer press on it is held.
  bool isPressed() const { return pressed_; }
  // The tint the renderer applies for the current state.
  Color StateTint() const;

 protected:
  bool pressed_ = false;
};

}  // namespace engine
