#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of the drawn UI pieces (Image, RawImage, Text). Needs a RectTransform under a Canvas.
class Graphic : public Behaviour {
 public:
  Graphic() { kind_ |= kind::Graphic; }
  Color color;
  // Takes part in the UI ray cast (gets presses and blocks what lies below).
  bool raycastTarget = true;

  // The object's RectTransform (nullptr when the object is not a UI object).
  RectTransform* rectTransform() const;
  // The canvas above it, or nullptr.
  Canvas* canvas() const;
};

}  // namespace engine
