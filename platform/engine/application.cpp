/*
 * Static queries about the app and its screen, passed on to the current engine, each with a fixed
 * answer for when there is none; the data folder needs no engine, only the environment.
 */
#include "platform/engine/application.h"

#include <cstdlib>
#include <system_error>

#include "platform/engine/engine.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/render_backend.h"

namespace engine {

std::filesystem::path Application::DataFolder() {
  std::filesystem::path dir;
  // An empty variable counts as unset, here and below. This override is used as it stands, without
  // the company and product folders.
  if (const char* d = std::getenv("BLOOMHOLLOW_DATA_DIR"); d && *d) {
    dir = d;
  } else {
    std::filesystem::path base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
      base = x;
    } else if (const char* h = std::getenv("HOME"); h && *h) {
      base = std::filesystem::path(h) / ".local" / "share";
    } else {
      base = std::filesystem::temp_directory_path();
    }
    dir = base / companyName() / productName();
  }
  std::error_code ec;
  // Runs on every call and accepts an existing folder; a failure goes into ec instead of throwing,
  // so the path is returned either way.
  std::filesystem::create_directories(dir, ec);
  return dir;
}

std::string Application::persistentDataPath() {
  return DataFolder().string();
}

void Application::Quit() {
  if (Engine* e = Engine::TryCurrent()) e->RequestQuit(true);
}

bool Application::isPaused() {
  EngineState* s = CurrentState();
  return s && s->paused;
}

int Screen::width() {
  Engine* e = Engine::TryCurrent();
  // Without an engine, width and height give a 1080 by 1920 portrait screen, never zero.
  return e ? static_cast<int>(e->render().ScreenSize().x) : 1080;
}

RgbImage Screen::Capture() {
  Engine* e = Engine::TryCurrent();
  return e ? e->render().CaptureFrame() : RgbImage{};
}

int Screen::height() {
  Engine* e = Engine::TryCurrent();
  return e ? static_cast<int>(e->render().ScreenSize().y) : 1920;
}

}  // namespace engine
