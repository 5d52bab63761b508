/*
 * Ties each scene name to the function that builds it; Register has to run before any of these
 * scenes is loaded by its name.
 */
#include "home/scenes.h"

#include "platform/engine/scene_manager.h"
#include "scenekit/scene_names.h"

namespace home_scenes {

void Register() {
  engine::SceneManager::RegisterScene(scene_names::kBootScene, BuildBootScene);
  engine::SceneManager::RegisterScene(scene_names::kTitleScene, BuildTitleScene);
  engine::SceneManager::RegisterScene(scene_names::kTamagoScene, BuildTamagoScene);
  engine::SceneManager::RegisterScene(scene_names::kMainScene, BuildMainScene);
}

}  // namespace home_scenes
