#pragma once

#include "platform/engine/behaviour.h"

// The back button of every menu scene: punches and goes back to the home scene a moment later.
class Rev_MainScene : public engine::Behaviour {
 public:
  // How long the punch shows before the scene changes.
  static constexpr float kDelaySeconds = 0.1f;

  void OnPointerDown(engine::PointerEventData& e) override;

  // True once the button was pressed: the scene ends within kDelaySeconds, and a scene that must not start
  // anything in that moment (a departure) asks this first.
  bool Leaving() const { return leaving_; }
  // The scene is being left another way (a departure under way): the button takes no more presses.
  void Hold() { held_ = true; }

 private:
  bool leaving_ = false;
  bool held_ = false;
};
