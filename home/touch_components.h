#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"

// Keeps what a single touch hit, for the scene that asks (one per scene).
class TouchManager : public engine::Behaviour {
 public:
  static inline TouchManager* instance = nullptr;
  static inline engine::GameObject* touchedObject = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Camera* camera_ = nullptr;
  engine::GameObject* hit_ = nullptr;
};

// Logs presses in the room that are not on the interface.
class TouchController : public engine::Behaviour {
 public:
  void Update() override;
};

// The object follows the pointer while it is dragged; z stays.
class MouseDrag : public engine::Behaviour {
 public:
  void OnPointerDrag(engine::PointerEventData& e) override;
};

// Marks an object that can be attached; it has no behaviour of its own.
class MouseAttach : public engine::Behaviour {};
