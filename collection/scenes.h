#pragma once

namespace engine {
class Scene;
}

// The scenes of the collection folder.
namespace collection_scenes {

// Registers "TankenScene", "ZukanScene", "ShopScene", "TangoScene" and "HozonkoScene" with the scene manager.
void Register();

// The layout files: each builds its scene's named objects and binds the buttons.
void BuildTankenScene(engine::Scene& scene);
void BuildZukanScene(engine::Scene& scene);
void BuildShopScene(engine::Scene& scene);
void BuildTangoScene(engine::Scene& scene);
void BuildHozonkoScene(engine::Scene& scene);

}  // namespace collection_scenes
