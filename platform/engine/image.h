#pragma once

#include <memory>

#include "platform/engine/graphic.h"
#include "platform/engine/render_backend.h"
#include "platform/engine/sprite.h"

namespace engine {

// A UI picture drawn at its RectTransform's size.
class Image : public Graphic {
 public:
  Image() { kind_ |= kind::Image; }
  enum class Type { Simple, Sliced, Filled };
  SpritePtr sprite;
  Type type = Type::Simple;
  // Filled: the part drawn, 0..1.
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  // Simple: keep the sprite's aspect inside the rectangle.
  bool preserveAspect = false;

  // Sizes the RectTransform to the sprite's pixel size.
  void SetNativeSize();
};

// A UI picture of run-time pixels (screenshots, photos).
class RawImage : public Graphic {
 public:
  RawImage() { kind_ |= kind::RawImage; }
  std::shared_ptr<const Texture> texture;
};

}  // namespace engine
