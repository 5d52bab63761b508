/*
 * Pairs the settings and camera scene names with their builder functions, so both can be loaded by
 * name.
 */
#include "settings/scenes.h"

#include "platform/engine/scene_manager.h"
#include "scenekit/scene_names.h"

namespace settings_scenes {

void Register() {
  engine::SceneManager::RegisterScene(scene_names::kSetteiScene, BuildSetteiScene);
  engine::SceneManager::RegisterScene(scene_names::kCamera, BuildCameraScene);
}

}  // namespace settings_scenes
