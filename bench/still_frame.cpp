// What the desktop backend spends on frames that change little or nothing, each beside a floor measured
// in the same run (SDL's software renderer, 540 x 960):
// - UnchangedFrame: the busy scene's commands (300 sprites, 40 labels) handed to the backend again
//   unchanged, against one full-screen wallpaper copied and presented. Only the backend's own time: the
//   engine's building of the commands is left out.
// - ScatteredChanges: the same scene with 40 small sprites spread over the screen moving every frame (as
//   the title's sparkles do), drawn in part and drawn whole, against the same floor.
// - MergeRects: joining n changed rectangles, to show its time grows linearly.
// - EngineStillFrame: whole engine frames (update, layout, drawing) of a scene left alone, through the
//   backend, against the same floor: the busy scene built as objects, the dress-up editor and the room
//   editor with the fairy of 50 accessories in a room of 100 interiors; beside them a spin of the frames'
//   median length, whose spread is the machine's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "care/scenes.h"
#include "model/save_data.h"
#include "platform/engine/all.h"
#include "platform/engine/null_backends.h"
#include "platform/sdl/screen_rect.h"
#include "platform/sdl/sdl_render_backend.h"

namespace {

using namespace engine;

// The busy scene's kind of frame: a wallpaper, sprites of the game's art, labels; movers are the last
// `moving` sprites, small and spread over the screen.
std::vector<DrawCommand> BusyCommands(int moving) {
  std::vector<DrawCommand> out;
  DrawCommand wall;
  wall.sprite = Resources::LoadSprite("kabegami/haikei1");
  wall.position = {270, 480};
  wall.size = {540, 960};
  out.push_back(wall);
  const char* art[] = {"gohan/itigo", "title/fairy2", "interior/hondana"};
  for (int i = 0; i < 300; ++i) {
    DrawCommand c;
    c.sprite = Resources::LoadSprite(art[i % 3]);
    c.position = {20.f + (i % 15) * 36, 30.f + (i / 15) * 45};
    c.size = {60.f + (i % 5) * 10, 60.f + (i % 7) * 10};
    if (i % 5 == 0) c.hue = static_cast<float>((i * 40) % 360);
    out.push_back(c);
  }
  for (int i = 0; i < 40; ++i) {
    DrawCommand t;
    t.kind = DrawCommand::Kind::Text;
    t.fontSize = 18;
    t.color = Color(1, 1, 1, 1);
    t.lines = {
        {i % 2 ? "ようせい ごはんをたべたよ" : "ようせい 12 ばん", {10.f + (i % 2) * 270, 950.f - i * 22}}};
    out.push_back(t);
  }
  std::mt19937 random(5);
  for (int i = 0; i < moving; ++i) {
    DrawCommand c;
    c.sprite = Resources::LoadSprite("gohan/itigo");
    c.position = {std::uniform_real_distribution<float>(20, 520)(random),
                  std::uniform_real_distribution<float>(20, 940)(random)};
    c.size = {14, 14};
    out.push_back(c);
  }
  return out;
}

// One full-screen wallpaper copied and presented: what redrawing the whole screen costs.
struct FullRedrawFloor {
  SDL_Renderer* renderer;
  SDL_Texture* texture;
  explicit FullRedrawFloor(SDL_Renderer* r) : renderer(r) {
    texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 540, 960);
    std::vector<std::uint32_t> pixels(540 * 960);
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 540 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  }
  ~FullRedrawFloor() { SDL_DestroyTexture(texture); }
  void Frame() {
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
};

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Times frame, then the floor, in every iteration (after the untimed step), and reports them side by side.
template <class Frame, class Untimed>
void TimeBesideFloor(benchmark::State& state, FullRedrawFloor& floor, Frame frame, Untimed untimed) {
  std::vector<double> ms, floorMs;
  for (auto _ : state) {
    untimed();
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    const auto t1 = std::chrono::steady_clock::now();
    floor.Frame();
    const auto t2 = std::chrono::steady_clock::now();
    ms.push_back(Ms(t0, t1));
    floorMs.push_back(Ms(t1, t2));
  }
  bench::ReportAgainstFloor(state, ms, floorMs);
}

// Argument: 0 the frame unchanged, 1 the movers move and it is drawn in part, 2 the same drawn whole.
void BM_StillAndScatteredFrames(benchmark::State& state) {
  setenv("SDL_RENDER_DRIVER", "software", 0);
  bench::SdlSession sdlSession;
  bench::FrameWindows windows(state, sdlSession);
  if (!windows) return;
  const int mode = static_cast<int>(state.range(0));
  {
    sdl::SdlRenderBackend render(windows.window->renderer(), *sdlSession.font,
                                 [&w = *windows.window] { return w.Area(); });
    render.SetPartialRedraw(mode != 2);
    FullRedrawFloor floor(windows.floorRenderer);
    std::vector<DrawCommand> commands = BusyCommands(mode == 0 ? 0 : 40);
    auto frame = [&] {
      render.BeginFrame(Color::black());
      render.Draw(commands);
      render.EndFrame();
    };
    auto move = [&](int n) {
      if (mode == 0) return;
      for (std::size_t i = commands.size() - 40; i < commands.size(); ++i)
        commands[i].position.x += (n % 2 ? 1.f : -1.f);
    };
    for (int i = 0; i < 30; ++i) {  // caches warm, sizes settled
      move(i);
      frame();
      floor.Frame();
    }
    const auto unchanged = render.framesUnchanged(), whole = render.framesDrawnWhole();
    int n = 0;
    TimeBesideFloor(state, floor, frame, [&] { move(n++); });
    const double iterations = static_cast<double>(state.iterations());
    state.counters["unchanged"] = static_cast<double>(render.framesUnchanged() - unchanged) / iterations;
    state.counters["drawn_whole"] = static_cast<double>(render.framesDrawnWhole() - whole) / iterations;
  }
}
BENCHMARK(BM_StillAndScatteredFrames)->Arg(0)->Arg(1)->Arg(2)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_MergeRects(benchmark::State& state) {
  std::mt19937 random(9);
  std::uniform_int_distribution<int> x(0, 520), y(0, 940), side(4, 20);
  std::vector<SDL_Rect> rects;
  for (int i = 0; i < state.range(0); ++i)
    rects.push_back({x(random), y(random), side(random), side(random)});
  for (auto _ : state) {
    std::vector<SDL_Rect> work = rects;
    sdl::rect::Merge(work, 12);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MergeRects)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN);

// The busy scene as objects: a wallpaper, 300 sprites of the game's art (every fifth recoloured), a screen
// canvas of 40 labels.
void BuildBusyObjects(Scene& s) {
  GameObject* wall = s.CreateGameObject("kabegami");
  auto* wallSprite = wall->AddComponent<SpriteRenderer>();
  wallSprite->sprite = Resources::LoadSprite("kabegami/haikei1");
  wallSprite->sortingOrder = -200;
  if (wallSprite->sprite) {
    const Vector2 size = wallSprite->sprite->worldSize();
    wall->transform().SetLocalScale({5.625f / size.x, 10 / size.y, 1});
  }
  const char* art[] = {"gohan/itigo", "title/fairy2", "interior/hondana"};
  for (int i = 0; i < 300; ++i) {
    GameObject* g = s.CreateGameObject("i_items (" + std::to_string(i) + ")");
    g->transform().SetPosition({(i % 15) * 0.375f - 2.6f, (i / 15) * 0.47f - 4.7f, 0});
    g->transform().SetLocalScale({0.4f, 0.4f, 1});
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = Resources::LoadSprite(art[i % 3]);
    sr->sortingOrder = i % 7 - 150;
    if (i % 5 == 0) sr->material().SetFloat("_Hue", static_cast<float>((i * 40) % 360));
  }
  GameObject* canvas = s.CreateGameObject("Canvas", nullptr, true);
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 40; ++i) {
    GameObject* label = s.CreateGameObject("label", &canvas->transform(), true);
    RectTransform* rt = label->rectTransform();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {520, 40};
    rt->anchoredPosition = {20.f + (i % 2) * 540, -20.f - i * 46};
    auto* t = label->AddComponent<Text>();
    t->text = i % 2 ? "ようせい ごはんをたべたよ" : "ようせい 12 ばん";
    t->fontSize = 36;
    t->color = Color(1, 1, 1, 1);
  }
}

// A fresh data folder with the fairy of 50 accessories in a room of 100 interiors.
struct EditorSave {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "bh-bench-still";
  EditorSave() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("BLOOMHOLLOW_DATA_DIR", dir.c_str(), 1);
    SaveData::Unload();
    bench::SaveFullRoom();
  }
  ~EditorSave() {
    SaveData::Unload();
    unsetenv("BLOOMHOLLOW_DATA_DIR");
    std::filesystem::remove_all(dir);
  }
};

// Pure arithmetic in registers, of a fixed length: whatever spread its time shows comes from the machine
// (interrupts, the scheduler's tick, other programs), not from the work.
std::uint64_t Spin(int steps) {
  std::uint64_t x = 88172645463325252ull;
  for (int i = 0; i < steps; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
  }
  return x;
}

double SpinMs(int steps) {
  const auto t0 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(Spin(steps));
  return Ms(t0, std::chrono::steady_clock::now());
}

// Steps of Spin that take about ms.
int SpinStepsFor(double ms) {
  constexpr int kProbe = 100000;
  std::vector<double> probes;
  for (int i = 0; i < 9; ++i)
    probes.push_back(SpinMs(kProbe));
  return std::max(1, static_cast<int>(kProbe * ms / bench::Percentile(probes, 50)));
}

// Argument: 0 the busy scene as objects, 1 the dress-up editor, 2 the room editor; each left alone. Beside
// the floor, a spin as long as the scene's median frame is timed in every iteration: its 99th percentile
// over its median is the machine's own spread at that length, to read the frames' spread against.
void BM_EngineStillFrame(benchmark::State& state) {
  setenv("SDL_RENDER_DRIVER", "software", 0);
  bench::SdlSession sdlSession;
  EditorSave save;
  bench::FrameWindows windows(state, sdlSession);
  if (!windows) return;
  {
    sdl::SdlRenderBackend render(windows.window->renderer(), *sdlSession.font,
                                 [&w = *windows.window] { return w.Area(); });
    FullRedrawFloor floor(windows.floorRenderer);
    NullAudioBackend audio;
    Engine engine(render, audio);
    care_scenes::Register();
    SceneManager::RegisterScene("MainScene", [](Scene&) {});
    SceneManager::RegisterScene("busy", BuildBusyObjects);
    const char* scenes[] = {"busy", "KisekaeScene", "MoyougaeScene"};
    engine.LoadSceneNow(scenes[state.range(0)]);
    for (int i = 0; i < 120; ++i) {  // openings over, caches warm, sizes settled
      engine.Frame(1.f / 60);
      floor.Frame();
    }
    std::vector<double> settled;
    for (int i = 0; i < 60; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      engine.Frame(1.f / 60);
      settled.push_back(Ms(t0, std::chrono::steady_clock::now()));
      floor.Frame();
    }
    const int steps = SpinStepsFor(bench::Percentile(settled, 50));
    const auto unchanged = render.framesUnchanged(), presented = render.framesPresented(),
               kept = render.framesKept();
    std::vector<double> spinMs;
    TimeBesideFloor(
        state, floor, [&] { engine.Frame(1.f / 60); }, [&] { spinMs.push_back(SpinMs(steps)); });
    state.counters["spin_p50_ms"] = bench::Percentile(spinMs, 50);
    state.counters["spin_p99_ms"] = bench::Percentile(spinMs, 99);
    state.counters["spread_p99"] = state.counters["p99_ms"] / state.counters["p50_ms"];
    state.counters["spin_spread_p99"] = bench::Percentile(spinMs, 99) / bench::Percentile(spinMs, 50);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["commands"] = static_cast<double>(render.shownCommands().size());
    state.counters["unchanged"] = static_cast<double>(render.framesUnchanged() - unchanged) / iterations;
    state.counters["presented"] = static_cast<double>(render.framesPresented() - presented) / iterations;
    state.counters["kept"] = static_cast<double>(render.framesKept() - kept) / iterations;
  }
}
BENCHMARK(BM_EngineStillFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
