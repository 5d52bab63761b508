// From opening the window to the home scene, as the binary starts on the save of a hatched fairy: the boot
// scene, then the home scene's first frames while every sprite gets its texture. Each frame's time, beside
// a floor measured in the same run: a hand-written SDL program that makes the textures of the home scene's
// first frame (every image rasterised once at its drawn size) and draws them.
// - to_home_ms: from opening the window to the end of the home scene's first frame;
// - longest_after_first_ms: the longest frame after the process's first, up to one second into the scene;
// - boot_frame_ms: the first frame, the boot scene's, which ends by building the home scene;
// - home_first_frame_ms: the home scene's first frame alone;
// - floor_first_frame_ms: the floor preparing and drawing the home scene's first frame.
// The time from exec to the first frame of the home scene is logged by the binary itself ("first frame of
// MainScene after N ms"); run it under Xvfb to measure that.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/bench_support.h"
#include "bench/raw_sdl_floor.h"
#include "home/scenes.h"
#include "platform/engine/all.h"
#include "platform/engine/null_backends.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/sdl_render_backend.h"
#include "scenekit/scene_names.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

void BM_StartToHome(benchmark::State& state) {
  setenv("SDL_RENDER_DRIVER", "software", 0);
  bench::SdlSession sdlSession;
  IMG_Init(IMG_INIT_PNG);
  const auto dir = std::filesystem::temp_directory_path() / "bh-bench-start";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  setenv("BLOOMHOLLOW_DATA_DIR", dir.c_str(), 1);
  std::vector<double> toHome, longest, bootFrame, homeFirstFrame, floorFirst;
  for (auto _ : state) {
    SaveData::Unload();
    bench::SaveHomeStart(bench::HatchedFairy());
    SaveData::Save();
    SaveData::Unload();
    Resources::SetDefaultRoot(BLOOMHOLLOW_BENCH_RESOURCES);  // nothing cached from the last round
    const auto t0 = Clock::now();
    std::string error;
    auto window = sdl::DesktopWindow::Open({540, 960, false}, error);
    if (!window || !sdlSession.font) {
      state.SkipWithError(window ? "no Japanese font" : error.c_str());
      return;
    }
    double first = 0, worst = 0;
    std::vector<DrawCommand> homeFirst;
    {
      sdl::SdlRenderBackend render(window->renderer(), *sdlSession.font, [&w = *window] { return w.Area(); });
      NullAudioBackend audio;
      Engine engine(render, audio);
      home_scenes::Register();
      engine.LoadSceneNow(scene_names::kBootScene);
      int homeFrames = 0;
      for (int frame = 0; frame < 600 && homeFrames < 60; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        // The boot scene's frame ends by building the home scene; the next frame is the home scene's first.
        const bool home = SceneManager::GetActiveScene().name() == scene_names::kMainScene;
        const auto f0 = Clock::now();
        engine.Frame(1.f / 60);
        const auto f1 = Clock::now();
        if (frame > 0) worst = std::max(worst, bench::Ms(f1 - f0).count());
        if (frame == 0) bootFrame.push_back(bench::Ms(f1 - f0).count());
        if (home && homeFrames++ == 0) {
          first = bench::Ms(f1 - t0).count();
          homeFirstFrame.push_back(bench::Ms(f1 - f0).count());
          homeFirst = render.shownCommands();
        }
      }
    }
    window.reset();
    toHome.push_back(first);
    longest.push_back(worst);
    // The floor: a fresh window and renderer draw the same first frame.
    SDL_Window* floorWindow = SDL_CreateWindow("floor", 0, 0, 540, 960, 0);
    SDL_Renderer* floorRenderer = SDL_CreateRenderer(floorWindow, -1, SDL_RENDERER_SOFTWARE);
    if (floorRenderer != nullptr) {
      const auto p0 = Clock::now();
      bench::RawSdlFloor floor(floorRenderer, *sdlSession.font);
      floor.Prepare(homeFirst, 960);
      floor.Draw(Color::black());
      floorFirst.push_back(bench::Ms(Clock::now() - p0).count());
      SDL_DestroyRenderer(floorRenderer);
    }
    if (floorWindow != nullptr) SDL_DestroyWindow(floorWindow);
  }
  state.counters["to_home_ms"] = bench::Percentile(toHome, 50);
  state.counters["to_home_max_ms"] = *std::max_element(toHome.begin(), toHome.end());
  state.counters["longest_after_first_ms"] = bench::Percentile(longest, 50);
  state.counters["longest_after_first_max_ms"] = *std::max_element(longest.begin(), longest.end());
  state.counters["boot_frame_ms"] = bench::Percentile(bootFrame, 50);
  state.counters["home_first_frame_ms"] = bench::Percentile(homeFirstFrame, 50);
  if (!floorFirst.empty()) state.counters["floor_first_frame_ms"] = bench::Percentile(floorFirst, 50);
  SaveData::Unload();
  std::filesystem::remove_all(dir);
  IMG_Quit();
}
BENCHMARK(BM_StartToHome)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
