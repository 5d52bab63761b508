#pragma once

namespace engine {
class Scene;
}

// The scenes of the settings folder.
namespace settings_scenes {

// Registers "SetteiScene" and "Camera" with the scene manager.
void Register();

// The layout file: builds the settings scene's named objects and binds the buttons.
void BuildSetteiScene(engine::Scene& scene);
// The camera scene's layout.
void BuildCameraScene(engine::Scene& scene);

}  // namespace settings_scenes
