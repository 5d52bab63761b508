#pragma once

#include "platform/engine/behaviour.h"

// The back button of every menu scene: punches and goes back to the home scene.
class Rev_MainScene : public engine::Behaviour {
 public:
  void OnPointerDown(engine::PointerEventData& e) override;
};
