#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/material.h"

namespace engine {

class GameObject;

// Draws a quad: a square of one world unit centred on its object, times the world scale, facing the
// camera, showing its material's main texture unlit (nothing without one). Drawn among the world sprites
// by sortingOrder, then creation order.
class MeshRenderer : public Behaviour {
 public:
  MeshRenderer() { kind_ |= kind::MeshRenderer; }
  int sortingOrder = 0;

  // The renderer's own material.
  Material& material() { return material_; }
  const Material& material() const { return material_; }

 private:
  Material material_;
};

// A new quad primitive named "Quad" at the root of the active scene: a MeshRenderer with an empty material.
GameObject* CreateQuad();

}  // namespace engine
