#include "platform/engine/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/application.h"
#include "platform/engine/canvas.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/game_object.h"
#include "platform/engine/graphic.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/render_backend.h"

namespace engine {

namespace {
Vector2 ScreenSize() {
  Engine* e = Engine::TryCurrent();
  return e ? e->render().ScreenSize() : Vector2{1080, 1920};
}
}  // namespace

Camera* Camera::main() {
  EngineState* s = CurrentState();
  if (!s) return nullptr;
  Camera* c = s->mainCamera;
  if (c && !c->destroyed() && c->isActiveAndEnabled()) return c;  // reset on scene switch and removal
  s->mainCamera = nullptr;
  for (Behaviour* b : s->active->behaviours())
    if (auto* cam = As<Camera>(b, kind::Camera); cam && !cam->destroyed() && cam->isActiveAndEnabled()) {
      s->mainCamera = cam;
      break;
    }
  return s->mainCamera;
}

float Camera::WorldUnitsPerPixel() const {
  return 2 * orthographicSize / ScreenSize().y;
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  Vector2 screen = ScreenSize();
  Vector3 cam = transform().position();
  float ppu = screen.y / (2 * orthographicSize);
  return {(w.x - cam.x) * ppu + screen.x / 2, (w.y - cam.y) * ppu + screen.y / 2, w.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  Vector2 screen = ScreenSize();
  Vector3 cam = transform().position();
  float upp = WorldUnitsPerPixel();
  return {(s.x - screen.x / 2) * upp + cam.x, (s.y - screen.y / 2) * upp + cam.y, cam.z + s.z};
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
  Vector3 p = ScreenToWorldPoint({s.x, s.y, 0});
  return {p, forward()};
}

// ---- Canvas

float Canvas::scaleFactor() const {
  Vector2 screen = ScreenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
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
  if (renderMode != RenderMode::ScreenSpaceOverlay) return;
  RectTransform* rt = gameObject()->rectTransform();
  if (!rt || rt->parent()) return;
  Vector2 size = canvasSize();
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = size;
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
