#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Scene;

// Builds a scene's objects (the scene's layout file). Runs when the scene loads.
using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name. Needs a running Engine.
class SceneManager {
 public:
  // Registers (or replaces) the builder of a scene name.
  static void RegisterScene(std::string name, SceneBuilder builder);
  // True when a builder is registered under name.
  static bool IsRegistered(std::string_view name);
  // Switches to the scene at the end of this frame: the old scene's objects and waits end (OnDestroy
  // runs), then the builder runs. The last request of a frame wins. An unknown name is logged and ignored.
  static void LoadScene(std::string_view name);
  // The scene being played (an empty scene before the first load).
  static Scene& GetActiveScene();
};

}  // namespace engine
