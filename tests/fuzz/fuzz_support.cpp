/*
 * Sets up the process for the fuzz targets and supplies engines, input splitting and a starting
 * save. Init must run before DesktopEngine, because SDL reads the driver variables when it starts.
 * The engines are built on first use and live until the process ends, so Reset clears the global
 * state between inputs.
 */
#include "tests/fuzz/fuzz_support.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "care/scenes.h"
#include "home/scenes.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/sdl_render_backend.h"
#include "tests/support/fresh_state.h"

namespace fuzz {

namespace {

std::filesystem::path& DataFolder() {
  static std::filesystem::path folder;
  return folder;
}

void RemoveDataFolder() {
  // The error code overload keeps a failed removal from throwing during exit, and an empty path
  // means that no folder was made.
  std::error_code ec;
  if (!DataFolder().empty()) std::filesystem::remove_all(DataFolder(), ec);
}

// The desktop window, renderer, font and engine of the targets that draw.
void RegisterScenes() {
  home_scenes::Register();
  care_scenes::Register();
}

// Members are destroyed in reverse order, so the engine goes before the backends it was given, and
// the renderer before its window. If a step of the constructor fails, engine stays null.
struct Desktop {
  std::unique_ptr<sdl::DesktopWindow> window;
  std::optional<sdl::FontFace> font;
  std::unique_ptr<sdl::SdlRenderBackend> render;
  engine::NullAudioBackend audio;
  std::unique_ptr<engine::Engine> engine;

  Desktop() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return;
    std::string error;
    window = sdl::DesktopWindow::Open({540, 960, false}, error);
    font = sdl::FindJapaneseFont();
    if (!window || !font) return;
    sdl::DesktopWindow* w = window.get();
    render = std::make_unique<sdl::SdlRenderBackend>(w->renderer(), *font, [w] { return w->Area(); });
    engine = std::make_unique<engine::Engine>(*render, audio);
    RegisterScenes();
  }
};

}  // namespace

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  std::string pattern = (std::filesystem::temp_directory_path() / "bh-fuzz-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern then holds the real path. DataFolder()
  // is first used before atexit is called, so its static path outlives the handler.
  if (mkdtemp(pattern.data()) != nullptr) {
    DataFolder() = pattern;
    setenv("BLOOMHOLLOW_DATA_DIR", pattern.c_str(), 1);
    std::atexit(RemoveDataFolder);
  }
  // The final 0 keeps a value already set in the environment, while the data folder above is
  // overwritten.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  engine::Resources::SetDefaultRoot(BLOOMHOLLOW_TEST_RESOURCES);
  engine::Log::SetEchoToStderr(false);
}

// Splits off at most max - 1 lines and leaves the rest, newlines included, as the last piece:
// "a\nb\nc\nd" with max 3 gives "a", "b" and "c\nd". Empty lines are kept, but a final newline
// adds no empty piece.
std::vector<std::string> Lines(const uint8_t* data, size_t size, size_t max) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() + 1 < max) {
    size_t end = text.find('\n');
    if (end == std::string_view::npos) break;
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (!text.empty()) lines.emplace_back(text);
  return lines;
}

// Returns null if the desktop could not be set up; later calls do not try again.
engine::Engine* DesktopEngine() {
  static Desktop desktop;
  return desktop.engine.get();
}

engine::Engine& HeadlessEngine() {
  static engine::NullRenderBackend render;
  static engine::NullAudioBackend audio;
  static engine::Engine game(render, audio);
  static const bool registered = (RegisterScenes(), true);
  (void)registered;
  return game;
}

void SaveHomeStart(const std::function<void(Character&)>& change) {
  Character fairy;
  fairy.name = "ぷに";
  fairy.species = "ぴよぴよたまご";
  fairy.now_species = "ぴよたま";
  fairy.fairy_growth = 1;
  // Runs after the defaults and before saving, so a target can override any field; an empty
  // function is skipped.
  if (change) change(fairy);
  SaveData::SetInt(save_keys::start, 1);
  SaveData::SetInt(save_keys::current_id, 0);
  SaveData::SetClass(save_keys::fairy(0), fairy);
  SaveData::SetInt(save_keys::reward_time, 99991231);
  SaveData::SetInt(save_keys::specialget_count, 2);
}

void Reset() {
  testing_support::ResetGlobalState();
}

}  // namespace fuzz
