#include "home/scenes.h"

#include "platform/engine/scene_manager.h"

namespace home_scenes {

void Register() {
  engine::SceneManager::RegisterScene(kBootScene, BuildBootScene);
  engine::SceneManager::RegisterScene("TitleScene", BuildTitleScene);
  engine::SceneManager::RegisterScene("TamagoScene", BuildTamagoScene);
  engine::SceneManager::RegisterScene("MainScene", BuildMainScene);
}

}  // namespace home_scenes
