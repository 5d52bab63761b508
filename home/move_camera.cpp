/*
 * Each press looks up the fairy's driver afresh and is dropped if the driver is missing, busy or
 * covered; the delayed load gives the button's punch time to play.
 */
#include "home/move_camera.h"

#include "home/main_character.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/tween.h"
#include "scenekit/scene_names.h"

void MoveCamera::OnPointerDown(engine::PointerEventData&) {
  engine::GameObject* kyara = engine::GameObject::Find("kyara");
  MainCharacter* fairy = kyara ? kyara->GetComponent<MainCharacter>() : nullptr;
  if (fairy == nullptr || fairy->non_move_flug || fairy->Covered()) return;
  engine::Tween::PunchScale(transform(), {0.3f, 0.3f}, 0.1f);
  Invoke([] { engine::SceneManager::LoadScene(scene_names::kCamera); }, 0.1f);
}
