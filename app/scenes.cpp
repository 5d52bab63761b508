#include "app/scenes.h"

#include "care/scenes.h"
#include "collection/scenes.h"
#include "home/scenes.h"
#include "scenekit/scene_names.h"
#include "settings/scenes.h"

namespace app {

// The game's scenes, by the names they load under; every folder registers its own.
void RegisterScenes() {
  home_scenes::Register();
  care_scenes::Register();
  collection_scenes::Register();
  settings_scenes::Register();
}

const char* BootScene() {
  return scene_names::kBootScene;
}

}  // namespace app
