/*
 * Builds a quad as a new object with a MeshRenderer added.
 */
#include "platform/engine/mesh_renderer.h"

#include "platform/engine/game_object.h"

namespace engine {

GameObject* CreateQuad() {
  GameObject* quad = GameObject::Create("Quad");
  quad->AddComponent<MeshRenderer>();
  return quad;
}

}  // namespace engine
