#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/input.h"
#include "platform/sdl/desktop_window.h"

union SDL_Event;

namespace sdl {

// Turns SDL events into the engine's input events. The mouse is finger 0 (only while a button is held:
// a phone has no hover); finger events are fingers with the lowest free ids; dragging with Ctrl held adds
// finger 1 mirrored around the centre of the screen, so that a pinch can be done with a mouse. Escape and
// the phone's back key are the back key; the mouse wheel scrolls where the pointer is. Minimising or losing
// focus pauses, restoring resumes, closing quits.
class InputTranslator {
 public:
  // Where the game sits in the window: its area in output pixels, the window's size in points and the
  // output pixels per point (2 on a doubled high-DPI screen).
  void SetGeometry(const ScreenArea& area, int windowWidth, int windowHeight, float pixelsPerPointX,
                   float pixelsPerPointY);
  // Appends the engine events for one SDL event.
  void Translate(const SDL_Event& event, std::vector<engine::InputEvent>& out);
  // True while the app is paused by minimising or focus loss.
  bool paused() const { return paused_; }

  // Window point to screen pixels of the game (origin bottom-left of the game's area).
  engine::Vector2 FromWindow(float x, float y) const;

 private:
  engine::Vector2 Mirror(engine::Vector2 p) const;
  engine::Vector2 FromFinger(float x, float y) const;
  void SetPaused(bool paused, std::vector<engine::InputEvent>& out);
  void AddMirror(std::vector<engine::InputEvent>& out);
  void RemoveMirror(std::vector<engine::InputEvent>& out);
  int FreeId() const;

  ScreenArea area_{0, 0, 540, 960};
  float scaleX_ = 1, scaleY_ = 1;
  float windowW_ = 540, windowH_ = 960;
  bool mouseDown_ = false;
  bool mirror_ = false;  // the Ctrl finger is down
  engine::Vector2 mouse_;
  std::map<std::int64_t, int> fingers_;  // SDL finger -> engine pointer id
  bool paused_ = false;
  bool minimized_ = false;
  bool focused_ = true;
};

}  // namespace sdl
