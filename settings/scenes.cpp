#include "settings/scenes.h"

#include "platform/engine/scene_manager.h"

namespace settings_scenes {

void Register() {
  engine::SceneManager::RegisterScene("SetteiScene", BuildSetteiScene);
}

}  // namespace settings_scenes
