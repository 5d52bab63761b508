#pragma once

namespace engine {
class Scene;
}

// The scenes of the care folder.
namespace care_scenes {

// Registers "GohanScene", "ItemScene", "MoyougaeScene" and "KisekaeScene" with the scene manager.
void Register();

// The layout files: each builds its scene's named objects and binds the buttons.
void BuildGohanScene(engine::Scene& scene);
void BuildItemScene(engine::Scene& scene);
void BuildMoyougaeScene(engine::Scene& scene);
void BuildKisekaeScene(engine::Scene& scene);

}  // namespace care_scenes
