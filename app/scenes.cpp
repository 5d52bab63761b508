#include "app/scenes.h"

#include "care/scenes.h"
#include "collection/tanken_start.h"
#include "home/scenes.h"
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
  return home_scenes::kBootScene;
}

}  // namespace app
