#include "app/scenes.h"

#include "app/sample_scene.h"
#include "platform/engine/scene_manager.h"
#include "settings/scenes.h"

namespace app {

// The game's scenes, by the names they load under. Replace the sample by the real scenes here.
void RegisterScenes() {
  engine::SceneManager::RegisterScene(kSampleScene, BuildSampleScene);
  settings_scenes::Register();
}

const char* BootScene() {
  return kSampleScene;
}

}  // namespace app
