#pragma once

#include "platform/engine/behaviour.h"

// A camera button of the home scene: while the fairy on "kyara" is busy a press does nothing; otherwise it
// punches the button and opens the camera scene 0.1 s later, without saving.
class MoveCamera : public engine::Behaviour {
 public:
  void OnPointerDown(engine::PointerEventData& e) override;
};
