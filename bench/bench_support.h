#pragma once
// What the benchmarks share: percentiles, SDL with a Japanese font, the figures beside a floor, and the save
// of a hatched fairy that the home-scene benchmarks start from.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/font_locator.h"

namespace bench {

using Ms = std::chrono::duration<double, std::milli>;

// The p-th percentile of the samples.
inline double Percentile(std::vector<double> v, int p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * p / 100)];
}

// Median and 99th percentile of the game's frames and of the floor's, and their ratios.
inline void ReportAgainstFloor(benchmark::State& state, const std::vector<double>& ms,
                               const std::vector<double>& floorMs) {
  state.counters["p50_ms"] = Percentile(ms, 50);
  state.counters["p99_ms"] = Percentile(ms, 99);
  state.counters["floor_p50_ms"] = Percentile(floorMs, 50);
  state.counters["floor_p99_ms"] = Percentile(floorMs, 99);
  state.counters["x_floor_p50"] = Percentile(ms, 50) / Percentile(floorMs, 50);
  state.counters["x_floor_p99"] = Percentile(ms, 99) / Percentile(floorMs, 99);
}

// SDL (offscreen unless a video driver is set), SDL_ttf and a Japanese font for one benchmark.
struct SdlSession {
  std::optional<sdl::FontFace> font;
  SdlSession() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(0);
    TTF_Init();
    engine::Resources::SetDefaultRoot(BLOOMHOLLOW_BENCH_RESOURCES);
    engine::Log::SetEchoToStderr(false);
    font = sdl::FindJapaneseFont();
  }
  ~SdlSession() {
    TTF_Quit();
    SDL_Quit();
  }
};

// The game's 540 x 960 window and, beside it, a window of the raw SDL floor's own, so that neither disturbs
// what the other keeps on screen. False (and the benchmark skipped) without a window or a Japanese font.
struct FrameWindows {
  std::string error;
  std::unique_ptr<sdl::DesktopWindow> window;
  SDL_Window* floorWindow = nullptr;
  SDL_Renderer* floorRenderer = nullptr;
  FrameWindows(benchmark::State& state, const SdlSession& session, bool withFloor = true,
               bool resizable = false) {
    window = sdl::DesktopWindow::Open({540, 960, resizable}, error);
    if (!window || !session.font) {
      state.SkipWithError(window ? "no Japanese font" : error.c_str());
      window.reset();
      return;
    }
    if (withFloor) {
      floorWindow = SDL_CreateWindow("floor", 0, 0, 540, 960, 0);
      floorRenderer = SDL_CreateRenderer(floorWindow, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  ~FrameWindows() {
    if (floorRenderer != nullptr) SDL_DestroyRenderer(floorRenderer);
    if (floorWindow != nullptr) SDL_DestroyWindow(floorWindow);
    window.reset();
  }
  explicit operator bool() const { return window != nullptr; }
};

// A hatched first-stage fairy in slot 0 whose daily rewards are taken, so the home scene opens on it.
inline Character HatchedFairy() {
  Character fairy;
  fairy.name = "ぷに";
  fairy.species = "ぴよぴよたまご";
  fairy.now_species = "ぴよたま";
  fairy.fairy_growth = 1;
  return fairy;
}
inline void SaveHomeStart(const Character& fairy) {
  SaveData::SetInt(save_keys::start, 1);
  SaveData::SetInt(save_keys::current_id, 0);
  SaveData::SetClass(save_keys::fairy(0), fairy);
  SaveData::SetInt(save_keys::reward_time, 99991231);
  SaveData::SetInt(save_keys::specialget_count, 2);
}

}  // namespace bench
