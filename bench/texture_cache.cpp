// What the desktop backend's texture cache costs a frame as it fills up: a frame that draws a fixed set of
// sprites (the busy scene's 60 sprites of the game's art, at their exact drawn sizes, every fifth one
// recoloured) asks the cache for each one's texture and ends the frame, with the cache holding 100 to
// 10000 textures (of sprites, or of run-time pixels such as photos, whose owners the cache watches). The
// floor, measured in the same run and loop, is the same frame on a cache that holds
// only the textures the frame draws; x_floor staying at 1 whatever the size means the cost of a frame does
// not grow with what the cache holds (the manual time is the filled cache's, so --benchmark_filter shows
// its fitted complexity beside the table).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite.h"
#include "platform/sdl/texture_cache.h"

namespace {

using namespace engine;
using sdl::CachedTexture;

constexpr int kDrawn = 60;
constexpr int kFramesPerRound = 50;

// A 4 x 4 picture in a folder of its own, the image of the sprites that fill a cache.
struct TinyImage {
  std::filesystem::path dir;
  std::string file;
  TinyImage() {
    dir = std::filesystem::temp_directory_path() / ("bh-bench-texture-cache-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    file = (dir / "dot.svg").string();
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                           "<rect width=\"4\" height=\"4\" fill=\"#f80\"/></svg>";
  }
  ~TinyImage() { std::filesystem::remove_all(dir); }
};

// One sprite the frame draws, at its size and hue.
struct Drawn {
  SpritePtr sprite;
  int width = 0, height = 0;
  float hue = 0;
};

std::vector<Drawn> DrawnSet() {
  const char* art[] = {"gohan/itigo", "title/fairy2", "interior/hondana"};
  std::vector<Drawn> out;
  for (int i = 0; i < kDrawn; ++i) {
    out.push_back({Resources::LoadSprite(art[i % 3]), 60 + (i % 5) * 10, 60 + (i % 7) * 10,
                   i % 5 == 0 ? static_cast<float>((i * 40) % 360) : 0.f});
  }
  return out;
}

// One frame: every drawn sprite's texture, then the end of the frame.
void Frame(sdl::TextureCache& cache, const std::vector<Drawn>& drawn) {
  for (const Drawn& d : drawn)
    benchmark::DoNotOptimize(cache.ForSpriteAt(d.sprite, d.width, d.height, d.hue, 1));
  cache.EndFrame();
}

// Frames until every drawn sprite has its exact-size texture and nothing more is made.
void Settle(sdl::TextureCache& cache, const std::vector<Drawn>& drawn) {
  for (int quiet = 0, i = 0; quiet < 3 && i < 1000; ++i) {
    const auto builds = cache.builds();
    Frame(cache, drawn);
    quiet = cache.builds() == builds ? quiet + 1 : 0;
  }
}

// Argument: the textures the filled cache holds beside those the frame draws, of sprites or of run-time
// pixels.
void BM_TextureCacheFrame(benchmark::State& state, bool runtime) {
  bench::SdlSession sdlSession;
  const TinyImage tiny;
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = screen != nullptr ? SDL_CreateSoftwareRenderer(screen) : nullptr;
  if (renderer == nullptr) {
    state.SkipWithError("no software renderer");
    return;
  }
  {
    constexpr std::size_t kBudget = 64u << 20;  // the backend's
    sdl::TextureCache filled(renderer, kBudget), floor(renderer, kBudget);
    const std::vector<Drawn> drawn = DrawnSet();
    // The filling: sprites of their own (each a distinct object, as every loaded sprite is), each drawn
    // once in an earlier frame.
    std::vector<std::shared_ptr<const void>> fillers;
    const auto entries = static_cast<std::size_t>(state.range(0));
    while (filled.size() < entries) {
      const CachedTexture* made = nullptr;
      if (runtime) {
        auto t = std::make_shared<Texture>();
        t->width = t->height = 4;
        t->pixels.assign(4 * 4 * 4, static_cast<std::uint8_t>(fillers.size()));
        made = filled.ForTexture(t, 0, 1);
        fillers.push_back(std::move(t));
      } else {
        auto s = std::make_shared<Sprite>();
        s->file = tiny.file;
        s->width = s->height = 4;
        made = filled.ForSprite(s, 1, 0, 1);
        fillers.push_back(std::move(s));
      }
      if (made == nullptr) {
        state.SkipWithError("cannot make the filling");
        break;
      }
      if (fillers.size() % 64 == 0) filled.EndFrame();
    }
    Settle(filled, drawn);
    Settle(floor, drawn);
    double filledSeconds = 0, floorSeconds = 0;
    long frames = 0;
    // Frames of the two caches in turns, each going first every other round.
    auto round = [&drawn](sdl::TextureCache& cache) {
      const auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < kFramesPerRound; ++i)
        Frame(cache, drawn);
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    for (auto _ : state) {
      double a = 0;
      if (frames / kFramesPerRound % 2 == 0) {
        a = round(filled);
        floorSeconds += round(floor);
      } else {
        floorSeconds += round(floor);
        a = round(filled);
      }
      filledSeconds += a;
      frames += kFramesPerRound;
      state.SetIterationTime(a);
    }
    const double n = static_cast<double>(frames);
    state.counters["entries"] = static_cast<double>(filled.size());
    state.counters["frame_us"] = filledSeconds * 1e6 / n;
    state.counters["floor_frame_us"] = floorSeconds * 1e6 / n;
    state.counters["x_floor"] = filledSeconds / floorSeconds;
    state.SetComplexityN(state.range(0));
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(screen);
}
// The cache filled with 100 to 30000 entries besides what is drawn, and the cost's fitted growth.
void CacheSizes(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(10)
      ->Range(100, 10000)
      ->Arg(30000)
      ->UseManualTime()
      ->Complexity()
      ->Unit(benchmark::kMicrosecond);
}
BENCHMARK_CAPTURE(BM_TextureCacheFrame, sprites, false)->Apply(CacheSizes);
BENCHMARK_CAPTURE(BM_TextureCacheFrame, photos, true)->Apply(CacheSizes);

}  // namespace
