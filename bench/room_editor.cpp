// The room editor and the home scene with a full room: 100 placed interiors and 50 accessories on the fairy,
// drawn by the desktop backend with SDL's software renderer into a 540 x 960 window.
// - RoomFrame/0 (the editor, one object being dragged every frame) and RoomFrame/1 (the home scene, the
//   fairy wandering), with nothing turned or with most objects turned: median and 99th percentile of whole
//   engine frames (update and draw), each beside the floor of the same commands drawn straight through SDL
//   (bench/raw_sdl_floor.h).
// - SaveInterior: Save_Interior of the 100 records into the store, beside the store's own save (its key
//   derivation and cipher, which the editor runs after the screenshot) as the floor.
// - SaveCapture: the screenshot from the end of the frame to the file (read-back, PNG, atomic write).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/raw_sdl_floor.h"
#include "care/moyougae_start.h"
#include "care/room_screenshot.h"
#include "care/scenes.h"
#include "home/scenes.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "platform/engine/images.h"
#include "platform/engine/null_backends.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/sdl_render_backend.h"

namespace {

using namespace engine;
using bench::Ms;
using bench::Percentile;

// SDL, a window of 540 x 960 with the software renderer, the game's backend on it, and a save with a
// hatched fairy wearing 50 accessories in a room of 100 objects.
struct FullRoom {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "bh-bench-room";
  std::optional<sdl::FontFace> font;
  std::unique_ptr<sdl::DesktopWindow> window;
  std::unique_ptr<sdl::SdlRenderBackend> render;
  NullAudioBackend audio;
  std::unique_ptr<Engine> engine;
  std::string error;

  // rotated: every accessory and three interiors in four turned (SDL's software renderer turns slowly).
  explicit FullRoom(bool rotated = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("BLOOMHOLLOW_DATA_DIR", dir.c_str(), 1);
    SDL_Init(0);
    TTF_Init();
    Resources::SetDefaultRoot(BLOOMHOLLOW_BENCH_RESOURCES);
    Log::SetEchoToStderr(false);
    font = sdl::FindJapaneseFont();
    window = sdl::DesktopWindow::Open({540, 960, false}, error);
    if (!window || !font) return;
    render = std::make_unique<sdl::SdlRenderBackend>(window->renderer(), *font,
                                                     [w = window.get()] { return w->Area(); });
    engine = std::make_unique<Engine>(*render, audio);
    home_scenes::Register();
    care_scenes::Register();

    bench::SaveFullRoom(rotated);
  }
  ~FullRoom() {
    engine.reset();
    render.reset();
    window.reset();
    SaveData::Unload();
    TTF_Quit();
    SDL_Quit();
    unsetenv("BLOOMHOLLOW_DATA_DIR");
    std::filesystem::remove_all(dir);
  }
  bool ok(benchmark::State& state) {
    if (engine) return true;
    state.SkipWithError(window ? "no Japanese font" : error.c_str());
    return false;
  }
  MoyougaeStart& Editor() { return *GameObject::FindOrThrow("startscript").GetComponent<MoyougaeStart>(); }
};

void BM_RoomFrame(benchmark::State& state) {
  FullRoom room(state.range(1) != 0);
  if (!room.ok(state)) return;
  const bool editor = state.range(0) == 0;
  room.engine->LoadSceneNow(editor ? "MoyougaeScene" : "MainScene");
  room.engine->Frame(1.f / 60);
  SDL_Window* floorWindow = SDL_CreateWindow("floor", 0, 0, 540, 960, 0);
  SDL_Renderer* floorRenderer = SDL_CreateRenderer(floorWindow, -1, SDL_RENDERER_SOFTWARE);
  {
    bench::RawSdlFloor floor(floorRenderer, *room.font);
    Transform* dragged = editor ? &GameObject::FindOrThrow("interiors/i_items (50)").transform() : nullptr;
    float t = 0;
    auto step = [&] {
      if (dragged) {  // the player drags one object around
        t += 1.f / 60;
        dragged->SetPosition({std::sin(t * 2) * 1.5f, std::cos(t * 3) * 2, 0});
      }
      room.engine->Frame(1.f / 60);
    };
    for (int i = 0; i < 60; ++i) {
      step();
      floor.Prepare(room.render->shownCommands(), room.render->area().height);
      floor.Draw(Color::black());
    }
    std::vector<double> ms, floorMs;
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      step();
      const auto t1 = std::chrono::steady_clock::now();
      floor.Prepare(room.render->shownCommands(), room.render->area().height);
      const auto t2 = std::chrono::steady_clock::now();
      floor.Draw(Color::black());
      const auto t3 = std::chrono::steady_clock::now();
      ms.push_back(Ms(t1 - t0).count());
      floorMs.push_back(Ms(t3 - t2).count());
    }
    state.counters["commands"] = static_cast<double>(room.render->shownCommands().size());
    bench::ReportAgainstFloor(state, ms, floorMs);
  }
  SDL_DestroyRenderer(floorRenderer);
  SDL_DestroyWindow(floorWindow);
}
// Arguments: 0 the room editor, 1 the home scene; 0 nothing turned, 1 most objects turned.
BENCHMARK(BM_RoomFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

void BM_SaveInterior(benchmark::State& state) {
  FullRoom room;
  if (!room.ok(state)) return;
  room.engine->LoadSceneNow("MoyougaeScene");
  for (int i = 0; i < 3; ++i)
    room.engine->Frame(1.f / 60);
  MoyougaeStart& editor = room.Editor();
  std::vector<double> ms, floorMs;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    editor.Save_Interior(0);
    const auto t1 = std::chrono::steady_clock::now();
    SaveData::Save();
    const auto t2 = std::chrono::steady_clock::now();
    ms.push_back(Ms(t1 - t0).count());
    floorMs.push_back(Ms(t2 - t1).count());
    state.PauseTiming();
    room.engine->Frame(1.f / 60);  // the screenshot
    room.engine->Frame(1.f / 60);
    state.ResumeTiming();
  }
  state.counters["records"] =
      static_cast<double>(SaveData::GetList<std::string>(save_keys::interior_name_list(0), {}).size());
  state.counters["p50_ms"] = Percentile(ms, 50);
  state.counters["store_save_p50_ms"] = Percentile(floorMs, 50);
  state.counters["x_store_save"] = Percentile(ms, 50) / Percentile(floorMs, 50);
}
BENCHMARK(BM_SaveInterior)->Iterations(40)->Unit(benchmark::kMillisecond);

// Writes the screenshot at the end of every frame, as the editor's step does, timing each.
class CaptureTimer : public Behaviour {
 public:
  std::vector<double> ms, readBack, encode;
  void Start() override { StartCoroutine(Loop()); }
  Coroutine Loop() {
    for (;;) {
      co_await EndOfFrame();
      const auto t0 = std::chrono::steady_clock::now();
      std::string error;
      if (!room_screenshot::Write(*images::ToTexture(Screen::Capture()), 0, error)) Log::Warning(error);
      const auto t1 = std::chrono::steady_clock::now();
      ms.push_back(Ms(t1 - t0).count());
      // Its parts, measured again: the read-back alone, and the read-back with the PNG encoding.
      auto picture = images::ToTexture(Screen::Capture());
      const auto t2 = std::chrono::steady_clock::now();
      const std::string png = PngCodec::Current().Encode(*picture, error);
      const auto t3 = std::chrono::steady_clock::now();
      readBack.push_back(Ms(t2 - t1).count());
      encode.push_back(Ms(t3 - t2).count());
    }
  }
};

void BM_SaveCapture(benchmark::State& state) {
  FullRoom room;
  if (!room.ok(state)) return;
  room.engine->LoadSceneNow("MoyougaeScene");
  room.engine->Frame(1.f / 60);
  auto* timer = GameObject::Create("timer")->AddComponent<CaptureTimer>();
  for (int i = 0; i < 3; ++i)
    room.engine->Frame(1.f / 60);
  timer->ms.clear();
  for (auto _ : state)
    room.engine->Frame(1.f / 60);
  state.counters["png_kB"] = static_cast<double>(std::filesystem::file_size(room_screenshot::Path(0))) / 1024;
  state.counters["p50_ms"] = Percentile(timer->ms, 50);
  state.counters["p99_ms"] = Percentile(timer->ms, 99);
  state.counters["read_back_p50_ms"] = Percentile(timer->readBack, 50);
  state.counters["encode_p50_ms"] = Percentile(timer->encode, 50);
}
BENCHMARK(BM_SaveCapture)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
