/*
 * Ties the scene names of this folder to the functions that lay them out; the functions are passed
 * on, not called here, and registration has to precede loading by name.
 */
#include "collection/scenes.h"

#include "platform/engine/scene_manager.h"
#include "scenekit/scene_names.h"

namespace collection_scenes {

void Register() {
  engine::SceneManager::RegisterScene(scene_names::kTankenScene, BuildTankenScene);
  engine::SceneManager::RegisterScene(scene_names::kZukanScene, BuildZukanScene);
  engine::SceneManager::RegisterScene(scene_names::kShopScene, BuildShopScene);
  engine::SceneManager::RegisterScene(scene_names::kTangoScene, BuildTangoScene);
  engine::SceneManager::RegisterScene(scene_names::kHozonkoScene, BuildHozonkoScene);
}

}  // namespace collection_scenes
