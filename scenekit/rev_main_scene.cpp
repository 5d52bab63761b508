/*
 * Takes the first press only: leaving_ goes up before the delayed load, so a second press cannot
 * queue another.
 */
#include "scenekit/rev_main_scene.h"

#include "platform/engine/scene_manager.h"
#include "platform/engine/tween.h"
#include "scenekit/scene_names.h"

void Rev_MainScene::OnPointerDown(engine::PointerEventData&) {
  if (leaving_ || held_) return;
  leaving_ = true;
  engine::Tween::PunchScale(transform(), {0.3f, 0.3f}, 0.2f);
  Invoke([] { engine::SceneManager::LoadScene(scene_names::kMainScene); }, kDelaySeconds);
}
