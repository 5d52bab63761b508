// What the desktop backend spends on frames that change little or nothing, each beside a floor measured
// in the same run (SDL's software renderer, 540 x 960):
// - UnchangedFrame: the busy scene's commands (300 sprites, 40 labels) handed to the backend again
//   unchanged, against one full-screen wallpaper copied and presented. Only the backend's own time: the
//   engine's building of the commands is left out.
// - ScatteredChanges: the same scene with 40 small sprites spread over the screen moving every frame (as
//   the title's sparkles do), drawn in part and drawn whole, against the same floor.
// - MergeRects: joining n changed rectangles, to show its time grows linearly.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "bench/bench_support.h"
#include "platform/engine/all.h"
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
    std::vector<double> ms, floorMs;
    int n = 0;
    for (auto _ : state) {
      move(n++);
      const auto t0 = std::chrono::steady_clock::now();
      frame();
      const auto t1 = std::chrono::steady_clock::now();
      floor.Frame();
      const auto t2 = std::chrono::steady_clock::now();
      ms.push_back(Ms(t0, t1));
      floorMs.push_back(Ms(t1, t2));
    }
    bench::ReportAgainstFloor(state, ms, floorMs);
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

}  // namespace
