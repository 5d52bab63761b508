/*
 * Hands the scene manager one builder function for each care scene name; the builders are passed
 * as functions and not called here.
 */
#include "care/scenes.h"

#include "platform/engine/scene_manager.h"
#include "scenekit/scene_names.h"

namespace care_scenes {

void Register() {
  engine::SceneManager::RegisterScene(scene_names::kGohanScene, BuildGohanScene);
  engine::SceneManager::RegisterScene(scene_names::kItemScene, BuildItemScene);
  engine::SceneManager::RegisterScene(scene_names::kMoyougaeScene, BuildMoyougaeScene);
  engine::SceneManager::RegisterScene(scene_names::kKisekaeScene, BuildKisekaeScene);
}

}  // namespace care_scenes
