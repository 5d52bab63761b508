#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace sdl {

// The part of the window the game draws in, in output pixels: the largest 9:16 rectangle, centred, with
// black bars on the other sides.
struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenArea&) const = default;
};

// The 9:16 area inside an output of the given size.
ScreenArea Letterbox(int outputWidth, int outputHeight);

// A box in window points (origin top-left), whole points that cover the box they come from.
struct WindowBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowBox&) const = default;
};

// A box of the game's screen pixels (origin bottom-left of the game's area) in window points, for a game
// drawn into area of the output with the given output pixels per window point.
WindowBox ToWindowPoints(const ScreenArea& area, float pixelsPerPointX, float pixelsPerPointY,
                         engine::Rect box);

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool vsync = true;
};

// The game's window and its 2D renderer (portrait, resizable, high-DPI aware, linear scaling). Owns SDL's
// video subsystem for its lifetime.
class DesktopWindow {
 public:
  // Opens the window; nullptr with the reason in error when SDL cannot.
  static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // True when presenting waits for the display's refresh.
  bool vsync() const { return vsync_; }
  // True for SDL's software renderer.
  bool software() const { return software_; }
  // SDL's name of the renderer ("software", "opengl", ...).
  std::string rendererName() const;
  // Output pixels per window point (2 on a doubled high-DPI screen).
  float pixelsPerPointX() const;
  float pixelsPerPointY() const;
  // The game's area in output pixels, for the window's current size.
  ScreenArea Area() const;
  // True while the window is minimised or hidden.
  bool minimized() const;
  // Puts the input method's candidate window at the caret of the focused field (game screen pixels), told
  // to SDL only when it moves; nothing without a caret.
  void FollowCaret(const std::optional<engine::Rect>& caret);

 private:
  DesktopWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  bool software_ = false;
  std::optional<WindowBox> caretShown_;  // the last box given to the input method
};

}  // namespace sdl
