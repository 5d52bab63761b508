#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace engine {

class Scene;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// Root of a UI tree, on an object made with GameObject::CreateUI. Screen space: the canvas covers the
// screen in reference pixels (1080 x 1920 scaled to the window, matching width and height half-half),
// its rectangle spans the screen with the origin of its children's world space at the canvas'
// bottom-left corner, and it draws over the world. World space: its RectTransform lives in world units
// and its graphics are drawn among the world sprites at sortingOrder.
class Canvas : public Behaviour {
 public:
  Canvas() { kind_ |= kind::Canvas; }
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Screen space: canvases draw in this order (lower first). World space: sorting order among sprites.
  int sortingOrder = 0;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per canvas pixel (screen space) for the current screen size.
  float scaleFactor() const;
  // Canvas size in canvas pixels for the current screen size (screen space).
  Vector2 canvasSize() const;
  // Canvas point (world space of a screen-space canvas) to screen pixels, and back.
  Vector2 CanvasToScreen(Vector2 p) const;
  Vector2 ScreenToCanvas(Vector2 screen) const;
  // Keeps the root rectangle of a screen-space canvas on the screen (the engine calls it every frame).
  void FitToScreen();

 private:
  friend void LayoutPass(Scene& scene);
  // FitToScreen for a screen of this size.
  void FitTo(Vector2 screen);
  // Screen pixels per canvas pixel for this screen size and these fields.
  float ScaleFor(Vector2 screen) const;
  // The last answer of ScaleFor and what it was worked out from: the same screen and fields give it again
  // without the logarithms.
  mutable Vector2 scaledScreen_, scaledReference_;
  mutable float scaledMatch_ = 0, scale_ = 0;
};

}  // namespace engine
