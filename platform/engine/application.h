#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/render_backend.h"

namespace engine {

// The running app.
class Application {
 public:
  // The data folder: BLOOMHOLLOW_DATA_DIR, else $XDG_DATA_HOME/nelvaStudio/BloomHollow, else
  // ~/.local/share/nelvaStudio/BloomHollow. Created on demand. No trailing "/".
  static std::string persistentDataPath();
  // Same as a path.
  static std::filesystem::path DataFolder();
  // Asks for the normal quit: the frame finishes, then the loop ends (Engine::quitRequested()).
  static void Quit();
  // True while the app is in the background (between pause and resume events).
  static bool isPaused();
  // Company and product names ("nelvaStudio", "BloomHollow").
  static const char* companyName() { return "nelvaStudio"; }
  static const char* productName() { return "BloomHollow"; }
};

// The screen (window) size in pixels, from the render backend.
class Screen {
 public:
  // Width in pixels.
  static int width();
  // Height in pixels.
  static int height();
  // The frame drawn so far as 24-bit RGB of the screen size; call it from a sequence after
  // co_await EndOfFrame() so that the picture is the finished frame. Empty without a running engine.
  static RgbImage Capture();
};

}  // namespace engine
