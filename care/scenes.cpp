#include "care/scenes.h"

#include "platform/engine/scene_manager.h"

namespace care_scenes {

void Register() {
  engine::SceneManager::RegisterScene("GohanScene", BuildGohanScene);
  engine::SceneManager::RegisterScene("ItemScene", BuildItemScene);
}

}  // namespace care_scenes
