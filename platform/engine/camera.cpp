/*
 * Converts points between world units, screen pixels and canvas pixels, and finds the main camera
 * of the active scene. Camera and Canvas both start from ScreenSize; the camera fits its visible
 * height to the screen's, while the canvas gets its factor from ScaleFor, and FitTo turns that
 * into the root rectangle. The main camera and the canvas scale are remembered between calls, the
 * rest is worked out each time.
 */
#include "platform/engine/camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/engine/application.h"
#include "platform/engine/canvas.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/frame_code.h"
#include "platform/engine/game_object.h"
#include "platform/engine/graphic.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/render_backend.h"

namespace engine {

namespace {
// Without an engine the size equals the default reference resolution, which gives a canvas scale
// of 1.
ENGINE_EVERY_FRAME Vector2 ScreenSize() {
  Engine* e = Engine::TryCurrent();
  return e ? e->render().ScreenSize() : Vector2{1080, 1920};
}

// Bit for bit: a value that reads the same is the same (NaN too, and -0 is not 0).
template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

ENGINE_EVERY_FRAME Camera* Camera::main() {
  EngineState* s = CurrentState();
  if (!s) return nullptr;
  Camera* c = s->mainCamera;
  // The remembered camera stays the main one while it is active, even if one earlier in the list
  // is enabled later.
  if (c && !c->destroyed() && c->isActiveAndEnabled()) return c;  // reset on scene switch and removal
  s->mainCamera = nullptr;
  for (Behaviour* b : s->active->behaviours())
    if (auto* cam = As<Camera>(b, kind::Camera); cam && !cam->destroyed() && cam->isActiveAndEnabled()) {
      s->mainCamera = cam;
      break;
    }
  return s->mainCamera;
}

ENGINE_EVERY_FRAME float Camera::WorldUnitsPerPixel() const {
  return 2 * orthographicSize / ScreenSize().y;
}

ENGINE_EVERY_FRAME Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  Vector2 screen = ScreenSize();
  Vector3 cam = transform().position();
  // Only the height counts; a wider screen shows more world. With half-height 5 on 1080 x 1920
  // this is 192 pixels per unit, so a point 1 unit right of the camera lands at x = 540 + 192 =
  // 732.
  float ppu = screen.y / (2 * orthographicSize);
  return {(w.x - cam.x) * ppu + screen.x / 2, (w.y - cam.y) * ppu + screen.y / 2, w.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  Vector2 screen = ScreenSize();
  Vector3 cam = transform().position();
  float upp = WorldUnitsPerPixel();
  // Undoes WorldToScreenPoint: with the camera at z = -10, an input z of 10 gives world z = 0.
  return {(s.x - screen.x / 2) * upp + cam.x, (s.y - screen.y / 2) * upp + cam.y, cam.z + s.z};
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
  Vector3 p = ScreenToWorldPoint({s.x, s.y, 0});
  return {p, forward()};
}

// ---- Canvas

float Canvas::scaleFactor() const {
  return ScaleFor(ScreenSize());
}

ENGINE_EVERY_FRAME float Canvas::ScaleFor(Vector2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // A scale_ of 0 means nothing has been worked out yet.
  if (scale_ > 0 && SameBits(screen, scaledScreen_) && SameBits(referenceResolution, scaledReference_) &&
      SameBits(matchWidthOrHeight, scaledMatch_))
    return scale_;
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  // Blends the two ratios as logarithms, so doubling one side and halving the other cancel out at
  // a match of 0.5: 2160 x 960 against 1080 x 1920 gives 1 and -1, hence scale 1. A match of 0
  // follows the width alone, 1 the height.
  scale_ = std::exp2(lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
  scaledScreen_ = screen;
  scaledReference_ = referenceResolution;
  scaledMatch_ = matchWidthOrHeight;
  return scale_;
}

Vector2 Canvas::canvasSize() const {
  float f = scaleFactor();
  Vector2 screen = ScreenSize();
  return {screen.x / f, screen.y / f};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
  return p * scaleFactor();
}

Vector2 Canvas::ScreenToCanvas(Vector2 s) const {
  return s / scaleFactor();
}

void Canvas::FitToScreen() {
  FitTo(ScreenSize());
}

ENGINE_EVERY_FRAME void Canvas::FitTo(Vector2 screen) {
  if (renderMode != RenderMode::ScreenSpaceOverlay) return;
  RectTransform* rt = gameObject()->rectTransform();
  if (!rt || rt->parent()) return;
  const float f = ScaleFor(screen);
  const Vector2 size{screen.x / f, screen.y / f};
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = size;
  // With a centred pivot, half the size puts the bottom-left corner at the origin: a 2160 x 3840
  // screen has scale 2, size 1080 x 1920 and position (540, 960).
  rt->anchoredPosition = size / 2;
  rt->SetLocalScale({1, 1, 1});
  rt->SetLocalEulerAngles({});
}

// ---- Graphic

RectTransform* Graphic::rectTransform() const {
  return gameObject()->rectTransform();
}

Canvas* Graphic::canvas() const {
  return GetComponentInParent<Canvas>();
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->SetSize({static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
}

}  // namespace engine
