#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/drawn_value.h"
#include "platform/engine/material.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };

// Draws a sprite in the world at its object's transform: image size / ppu world units times the world
// scale, mirrored by negative scale. Drawn by sortingOrder, then by creation order, under every canvas.
class SpriteRenderer : public Behaviour {
 public:
  SpriteRenderer() { kind_ |= kind::SpriteRenderer; }
  // Sprite and order count their changes at this object (DrawnValue): an animator resting on them sees
  // another's write.
  DrawnValue<SpritePtr> sprite{this};
  Color color;
  DrawnValue<int> sortingOrder{this};
  bool flipX = false, flipY = false;
  // Sliced: the sprite is stretched to size (world units) keeping its nine-slice borders (speech bubble).
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size{1, 1};

  // The drawing's float properties ("_Hue", "_Sat").
  Material& material() { return material_; }
  const Material& material() const { return material_; }
  // Size of the drawing in local units (sprite size or the sliced size); zero without a sprite.
  Vector2 LocalSize() const;
  // The drawn rectangle in local units, relative to the object's position (pivot applied).
  Rect LocalBounds() const;

 private:
  Material material_;
};

}  // namespace engine
