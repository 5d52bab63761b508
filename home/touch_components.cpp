/*
 * Turns touches and drags into results the room can use: TouchManager keeps the object under a
 * single touch in a static pointer, TouchController logs presses outside the interface, and
 * MouseDrag moves its object along with the pointer.
 */
#include "home/touch_components.h"

#include "platform/engine/event_system.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"

void TouchManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}

void TouchManager::Start() {
  camera_ = engine::Camera::main();
}

void TouchManager::Update() {
  // A duplicate manager stays idle here, even if Update still reaches it after Awake asked for its
  // destruction.
  if (instance != this || engine::Input::touchCount() != 1 || !camera_) return;
  engine::Log::Info("touch");
  const engine::Touch touch = engine::Input::GetTouch(0);
  engine::RaycastHit hit;
  hit_ = engine::Physics::Raycast(camera_->ScreenPointToRay(touch.position), hit)
             ? hit.transform().gameObject()
             : nullptr;
  // The result is published when the finger lifts: sliding from one object to another gives the
  // second, and lifting over nothing gives null.
  if (touch.phase == engine::TouchPhase::Ended) touchedObject = hit_;
}

void TouchManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointers of the manager in use.
  if (instance == this) {
    instance = nullptr;
    touchedObject = nullptr;
  }
}

void TouchController::Update() {
  if (engine::Input::touchCount() > 0 && !engine::EventSystem::IsPointerOverGameObject() &&
      engine::Input::GetMouseButtonDown(0)) {
    engine::Log::Info("TouchController: touch in the room");
  }
}

void MouseDrag::OnPointerDrag(engine::PointerEventData& e) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Transform& t = transform();
  const engine::Vector3 screen = camera->WorldToScreenPoint(t.position());
  // The object's own screen depth is passed back in, so the pointer is projected at the object's
  // distance from the camera.
  const engine::Vector3 world = camera->ScreenToWorldPoint({e.position.x, e.position.y, screen.z});
  t.SetPosition({world.x, world.y, t.position().z});
}
