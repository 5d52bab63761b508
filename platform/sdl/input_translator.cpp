/*
 * Translates one SDL event at a time into engine pointer, wheel, key, text and lifecycle events,
 * appended to the caller's list; many events add nothing. Positions go through FromWindow, which
 * relies on the geometry last given to SetGeometry. The mouse, its mirrored partner and real
 * fingers share one range of pointer ids, so mouseDown_, mirror_ and fingers_ are checked against
 * each other before a pointer goes down. Window events update minimized_ and focused_, and
 * SetPaused turns the outcome into a Pause or Resume event when the state changes.
 */
#include "platform/sdl/input_translator.h"

#include <SDL.h>

namespace sdl {
namespace {
constexpr int kMirrorId = 1;
}

// A scale of zero or less becomes 1, so that positions neither collapse onto one point nor flip.
void InputTranslator::SetGeometry(const ScreenArea& area, int windowWidth, int windowHeight,
                                  float pixelsPerPointX, float pixelsPerPointY) {
  area_ = area;
  windowW_ = static_cast<float>(windowWidth);
  windowH_ = static_cast<float>(windowHeight);
  scaleX_ = pixelsPerPointX > 0 ? pixelsPerPointX : 1;
  scaleY_ = pixelsPerPointY > 0 ? pixelsPerPointY : 1;
}

// Scales before subtracting, because the area is in output pixels; y is then turned upward. At
// scale 2 with a 540x960 area at (0, 0), point (100, 50) gives (200, 860). Nothing is clamped, so
// points beside the area fall outside its range.
engine::Vector2 InputTranslator::FromWindow(float x, float y) const {
  const float px = x * scaleX_ - area_.x;
  const float py = y * scaleY_ - area_.y;
  return {px, static_cast<float>(area_.height) - py};
}

// Finger positions are 0..1 of the window.
engine::Vector2 InputTranslator::FromFinger(float x, float y) const {
  // Window size is in points, so FromWindow still has to apply the scale.
  return FromWindow(x * windowW_, y * windowH_);
}

// A half turn about the centre: in a 540x960 area (100, 200) becomes (440, 760).
engine::Vector2 InputTranslator::Mirror(engine::Vector2 p) const {
  return {static_cast<float>(area_.width) - p.x, static_cast<float>(area_.height) - p.y};
}

// Takes the lowest id nobody holds: with the mouse and its mirror down, the first finger gets 2.
// An id is reused once its finger lifts.
int InputTranslator::FreeId() const {
  for (int id = 0;; ++id) {
    bool used = (id == 0 && mouseDown_) || (id == kMirrorId && mirror_);
    for (const auto& [finger, taken] : fingers_)
      used = used || taken == id;
    if (!used) return id;
  }
}

void InputTranslator::AddMirror(std::vector<engine::InputEvent>& out) {
  if (mirror_ || !mouseDown_) return;
  for (const auto& [finger, id] : fingers_) {
    if (id == kMirrorId) return;  // a real finger holds the id
  }
  mirror_ = true;
  out.push_back(engine::InputEvent::PointerDown(kMirrorId, Mirror(mouse_)));
}

void InputTranslator::RemoveMirror(std::vector<engine::InputEvent>& out) {
  if (!mirror_) return;
  mirror_ = false;
  // Released opposite the latest mouse_, so callers update the mouse position first.
  out.push_back(engine::InputEvent::PointerUp(kMirrorId, Mirror(mouse_)));
}

// Repeated requests for the same state add no event, so minimising and then losing focus sends one
// Pause.
void InputTranslator::SetPaused(bool paused, std::vector<engine::InputEvent>& out) {
  if (paused == paused_) return;
  paused_ = paused;
  out.push_back(
      engine::InputEvent::Of(paused ? engine::InputEvent::Type::Pause : engine::InputEvent::Type::Resume));
}

void InputTranslator::Translate(const SDL_Event& e, std::vector<engine::InputEvent>& out) {
  using engine::InputEvent;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events; those are dropped because the finger events
      // already cover them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
      if (!fingers_.empty()) break;  // a finger already acts as pointer 0
      mouseDown_ = true;
      mouse_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      out.push_back(InputEvent::PointerDown(0, mouse_));
      if (SDL_GetModState() & KMOD_CTRL) AddMirror(out);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      mouse_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      out.push_back(InputEvent::PointerMove(0, mouse_));
      if (mirror_) out.push_back(InputEvent::PointerMove(kMirrorId, Mirror(mouse_)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouse_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // The mirror lifts before pointer 0, at a place worked out from the release position just
      // stored.
      RemoveMirror(out);
      mouseDown_ = false;
      out.push_back(InputEvent::PointerUp(0, mouse_));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Natural scrolling reports the wheel turned the other way: count notches as the wheel turns.
      const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      // From SDL 2.26 the event carries its own pointer position; older versions are asked for the
      // current one.
      int x = 0, y = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
      x = e.wheel.mouseX;
      y = e.wheel.mouseY;
#else
      SDL_GetMouseState(&x, &y);
#endif
      out.push_back(InputEvent::Wheel(FromWindow(static_cast<float>(x), static_cast<float>(y)),
                                      {sign * e.wheel.preciseX, sign * e.wheel.preciseY}));
      break;
    }
    case SDL_FINGERDOWN: {
      // A second press of a finger already down would otherwise take a new id and leave the old
      // one without its release.
      if (fingers_.count(e.tfinger.fingerId)) break;
      const int id = FreeId();
      fingers_[e.tfinger.fingerId] = id;
      out.push_back(InputEvent::PointerDown(id, FromFinger(e.tfinger.x, e.tfinger.y)));
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) break;
      const engine::Vector2 p = FromFinger(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERMOTION) {
        out.push_back(InputEvent::PointerMove(it->second, p));
      } else {
        out.push_back(InputEvent::PointerUp(it->second, p));
        fingers_.erase(it);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_LCTRL || k == SDLK_RCTRL) {
        if (down)
          AddMirror(out);
        else
          RemoveMirror(out);
        break;
      }
      if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
        if (!e.key.repeat) out.push_back(InputEvent::Key(engine::KeyCode::Escape, down));
      } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
        if (!e.key.repeat) out.push_back(InputEvent::Key(engine::KeyCode::Return, down));
      } else if (k == SDLK_BACKSPACE) {
        out.push_back(InputEvent::Key(engine::KeyCode::Backspace, down));  // repeats delete on
      }
      break;
    }
    case SDL_TEXTINPUT:
      out.push_back(InputEvent::TextInput(e.text.text));
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimized_ = true;
          SetPaused(true, out);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized_ = false;
          // Back on screen but still without focus stays paused; FOCUS_GAINED likewise stays
          // paused while minimised. Both conditions must clear before Resume.
          SetPaused(!focused_, out);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          SetPaused(true, out);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          SetPaused(minimized_, out);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true, out);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false, out);
      break;
    case SDL_QUIT:
      out.push_back(InputEvent::Of(InputEvent::Type::Quit));
      break;
    default:
      break;
  }
}

}  // namespace sdl
