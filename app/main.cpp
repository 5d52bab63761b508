// The desktop game: an SDL window, the desktop services, the scenes, and the frame loop.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/scenes.h"
#include "game_links.h"
#include "model/data_folder.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/application.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/sdl/desktop_gallery.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/input_translator.h"
#include "platform/sdl/png_codec.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_render_backend.h"
#include "platform/services/desktop_browser.h"
#include "platform/services/desktop_device.h"
#include "platform/services/desktop_file_dialogs.h"
#include "platform/services/desktop_share.h"
#include "platform/services/services.h"
#include "platform/services/v4l2_cameras.h"
#include "scenekit/fairy_rig.h"
#include "scenekit/file_picker.h"
#include "scenekit/question_panel.h"
#include "scenekit/video_stand_in.h"
#include "settings/camera_start.h"

namespace {

constexpr const char* kUsage =
    "usage: bloomhollow [--frames N] [--screenshot FILE]\n"
    "  --frames N         run N frames, then quit as the window's close button does\n"
    "  --screenshot FILE  write the last frame as PNG before quitting\n";

struct Options {
  long long frames = -1;  // -1: until the player quits
  std::string screenshot;
};

// Reads the command line; nullopt (after printing why) when it is wrong or asks for help.
std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      exitCode = 0;
      return std::nullopt;
    }
    if ((arg == "--frames" || arg == "--screenshot") && i + 1 < argc) {
      const std::string_view value = argv[++i];
      if (arg == "--screenshot") {
        o.screenshot = value;
        continue;
      }
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), o.frames);
      if (ec == std::errc() && end == value.data() + value.size() && o.frames > 0) continue;
    }
    std::fprintf(stderr, "bloomhollow: bad option \"%s\"\n%s", argv[i], kUsage);
    exitCode = 2;
    return std::nullopt;
  }
  return o;
}

// Keeps the loop at 60 frames a second without spinning. Where presenting waits for the display (vsync),
// the display paces the loop; where it does not (the offscreen driver, a virtual display), the loop
// sleeps until the next frame is due.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / 60);

  explicit FramePacer(bool vsync) : vsync_(vsync) {}

  // Seconds since the previous frame (a 60th for the first).
  float Tick() {
    const auto now = Clock::now();
    const float dt = started_ ? std::chrono::duration<float>(now - last_).count() : 1.f / 60;
    // Ten frames in a row far quicker than the display: presenting does not wait, so sleep instead.
    if (vsync_ && started_) {
      fast_ = dt < 0.012f ? fast_ + 1 : 0;
      if (fast_ >= 10) vsync_ = false;
    }
    started_ = true;
    last_ = now;
    return dt;
  }
  // Sleeps until the next frame is due, unless the display does the waiting.
  void Wait() {
    if (vsync_) return;
    const auto now = Clock::now();
    next_ = next_ == Clock::time_point{} ? now + kFrame : next_ + kFrame;
    if (next_ < now - kFrame) next_ = now;  // far behind (a stall): count again from now
    if (next_ > now) std::this_thread::sleep_until(next_);
  }
  // Forgets the timing after a sleep while minimised.
  void Reset() {
    started_ = false;
    next_ = {};
  }

 private:
  bool vsync_;
  bool started_ = false;
  int fast_ = 0;
  Clock::time_point last_{};
  Clock::time_point next_{};
};

// Initialises and shuts down the SDL libraries around the game.
struct SdlLibraries {
  bool ok = false;
  SdlLibraries() {
    ok = SDL_Init(0) == 0 && TTF_Init() == 0;
    IMG_Init(IMG_INIT_PNG);
  }
  ~SdlLibraries() {
    IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }
};

// Removes what writes cut short by a kill left behind, where the game writes: the data folder (save,
// preferences, room screenshots), the photo album and the folder chosen for backup copies. Temporaries of
// a game still running stay.
void RemoveUnfinishedWrites(const std::string& album) {
  std::set<std::filesystem::path> folders{PersistentDataFolder(), engine::Application::DataFolder()};
  if (!album.empty()) folders.insert(album);
  if (std::string backups = engine::Preferences::GetString(pref_keys::save_path, ""); !backups.empty())
    folders.insert(backups);
  int removed = 0;
  for (const std::filesystem::path& folder : folders)
    removed += engine::RemoveStaleTemporaries(folder);
  if (removed > 0) engine::Log::Info("removed " + std::to_string(removed) + " files of unfinished writes");
}

int Run(const Options& options) {
  const auto started = std::chrono::steady_clock::now();
  engine::Resources::SetDefaultRoot(BLOOMHOLLOW_RESOURCES_DIR);
  // The fairy's animator controller is the largest file on the way to the first scene with the fairy:
  // parsed on another thread while the window opens.
  engine::Resources::PreloadAnimatorController(fairy_rig::kAnimatorController);
  SdlLibraries libraries;
  if (!libraries.ok) {
    engine::Log::Error(std::string("cannot start SDL: ") + SDL_GetError());
    return 1;
  }
  const auto font = sdl::FindJapaneseFont();
  if (!font) {
    engine::Log::Error(sdl::kNoJapaneseFontMessage);
    return 1;
  }

  std::string error;
  auto window = sdl::DesktopWindow::Open({}, error);
  if (!window) {
    engine::Log::Error("cannot open the window: " + error);
    return 1;
  }
  engine::Log::Info("renderer: " + window->rendererName() + (window->vsync() ? " with vsync" : ""));
  engine::Log::Info("resources: " + engine::Resources::Root().string());
  sdl::SdlRenderBackend render(window->renderer(), *font, [&w = *window] { return w.Area(); });
  sdl::SdlAudio audio;
  services::Services desktop;
  // The game asks its questions in its own window: the desktop's message box may not draw Japanese.
  desktop.yesNoDialog = std::make_unique<stand_ins::QuestionPanel>();
  desktop.webBrowser = services::MakeDesktopWebBrowser();
  desktop.clipboard = sdl::MakeDesktopClipboard();
  desktop.storeReview = services::MakeDesktopStoreReview(game_links::kStorePage);
  desktop.deviceInfo = services::MakeDesktopDeviceInfo(game_links::kAppVersion);
  // The backup dialogs never offer or overwrite the live save and the preferences.
  const auto backups = services::DocumentFolders::FromHome(
      {PersistentDataFolder() / SaveData::SaveFileName(), engine::Preferences::File()});
  auto zenity = services::DesktopFileDialogs::Detect();
  zenity.documentTitle = "保存先の選択";
  desktop.fileDialogs = std::make_unique<services::DesktopFileDialogs>(
      zenity, backups, std::make_unique<stand_ins::FilePicker>(backups));
  desktop.rewardedVideo = std::make_unique<stand_ins::VideoStandIn>();
  desktop.gallery = sdl::DesktopGallery::ForThisDesktop();
  desktop.shareSheet = services::MakeDesktopShareSheet();
  desktop.cameras = std::make_unique<services::V4l2Cameras>();
  RemoveUnfinishedWrites(desktop.gallery->GetAlbumPath(camera_photos::kAlbum));
  services::Install(std::move(desktop));

  sdl::InputTranslator input;
  SDL_StartTextInput();  // typed text, through the desktop's input method, goes to the focused field
  FramePacer pacer(window->vsync());
  bool shotWritten = false;
  {
    engine::Engine engine(render, audio);
    app::RegisterScenes();
    engine.LoadSceneNow(app::BootScene());

    std::vector<engine::InputEvent> events;
    long long frame = 0;
    bool leftBoot = false;
    bool pauseDelivered = false;
    while (!engine.quitRequested()) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window->window(), &ww, &wh);
      input.SetGeometry(window->Area(), ww, wh, window->pixelsPerPointX(), window->pixelsPerPointY());
      events.clear();
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
          render.Invalidate();
        }
        input.Translate(e, events);
      }
      bool quitAsked = false;
      for (const auto& ev : events) {
        quitAsked = quitAsked || ev.type == engine::InputEvent::Type::Quit;
        engine.Push(ev);
      }
      // Minimised: one frame delivers the pause, then the loop sleeps until an event arrives.
      if (window->minimized() && pauseDelivered && !quitAsked) {
        SDL_WaitEventTimeout(nullptr, 500);
        pacer.Reset();
        continue;
      }
      const bool last = options.frames > 0 && frame + 1 >= options.frames;
      if (last) {
        engine.Push(engine::InputEvent::Of(engine::InputEvent::Type::Quit));
        quitAsked = true;
        if (!options.screenshot.empty()) render.CaptureNextShownFrame();
      }
      engine.Frame(pacer.Tick());
      window->FollowCaret(engine.textInputCaret());
      // How long the start took: to the first frame, and to the first frame of the scene the boot scene
      // leads to.
      if (++frame == 1 || (!leftBoot && engine::SceneManager::GetActiveScene().name() != app::BootScene())) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        if (frame == 1) {
          engine::Log::Info("first frame after " + std::to_string(ms.count()) + " ms");
        } else {
          leftBoot = true;
          engine::Log::Info("first frame of " + engine::SceneManager::GetActiveScene().name() + " after " +
                            std::to_string(ms.count()) + " ms");
        }
      }
      pauseDelivered = input.paused();
      // The window's close button ends the game after the frame that saw it.
      if (quitAsked) engine.RequestQuit();
      if (!last) pacer.Wait();
    }
    engine::Log::Info("game ended after " + std::to_string(frame) + " frames");
  }
  // The last save of the quit path (a save file that could not be read is left alone).
  try {
    SaveData::SaveOnQuit();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("final save failed: ") + e.what());
  }
  if (!options.screenshot.empty()) {
    auto shot = render.TakeShownFrame();
    if (!shot) {
      engine::Log::Error("no frame to write to " + options.screenshot);
    } else if (!engine::images::WritePng(options.screenshot, *engine::images::ToTexture(std::move(*shot)),
                                         error, sdl::LibPng())) {
      engine::Log::Error("cannot write " + options.screenshot + ": " + error);
    } else {
      shotWritten = true;
    }
  }
  SDL_StopTextInput();
  services::Install({});  // the desktop services hold the window: let them go first
  return options.screenshot.empty() || shotWritten ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto options = ParseOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  return Run(*options);
}
