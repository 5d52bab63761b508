#pragma once

namespace engine {
class Scene;
}

// The scenes of the home folder: the boot scene, the title, the egg choice and the home scene.
namespace home_scenes {

// Registers the boot scene, "TitleScene", "TamagoScene" and "MainScene" with the scene manager.
void Register();

// The layout files: each builds its scene's named objects and binds the buttons.
void BuildBootScene(engine::Scene& scene);
void BuildTitleScene(engine::Scene& scene);
void BuildTamagoScene(engine::Scene& scene);
void BuildMainScene(engine::Scene& scene);

}  // namespace home_scenes
