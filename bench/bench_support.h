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
#include "model/data_base.h"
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

// The hatched fairy wearing 50 accessories in a room of 100 interiors, both editors' first visits done,
// saved. rotated: every accessory and three interiors in four turned (SDL's software renderer turns slowly).
inline void SaveFullRoom(bool rotated = false) {
  DataBase tables;
  const TableRows acce = tables.Acce_list(), interior = tables.Interior_list();
  Character fairy = HatchedFairy();
  for (int n = 0; n < 50; ++n) {
    fairy.accessory_parent_list.push_back("kyara");
    fairy.accessory_name_list.push_back(acce[1 + n % (acce.size() - 1)][2]);
    const float order = n < 25 ? 22.f + n : -98.f + (n - 25);
    SaveData::SetList<float>(save_keys::accessory(0, n), {(n % 5 - 2) * 0.002f, (n / 5 - 5) * 0.002f, 0, 1, 1,
                                                          1, static_cast<float>(1 + n % (acce.size() - 1)),
                                                          order, 0, 0, rotated ? n * 7.f : 0, 0});
  }
  std::vector<std::string> names;
  std::vector<int> owned(interior.size(), 10), used(interior.size(), 0);
  for (int n = 0; n < 100; ++n) {
    const int id = 1 + n % static_cast<int>(interior.size() - 1);
    names.push_back(interior[id][2]);
    ++used[id];
    SaveData::SetList<float>(
        save_keys::interior(0, n),
        {-2.4f + (n % 10) * 0.53f, -4.5f + (n / 10) * 0.9f, 0, 0.6f, 0.6f, 1, static_cast<float>(id),
         static_cast<float>(n - 150), 0, 0, rotated ? n % 4 * 10.f : 0, 0});
  }
  SaveData::SetList(save_keys::interior_name_list(0), names);
  SaveData::SetString(save_keys::kabegami(0), "haikei2");
  SaveData::SetList(save_keys::interior_number, owned);
  SaveData::SetList(save_keys::interior_use_number, used);
  SaveHomeStart(fairy);
  SaveData::SetInt(save_keys::kisekaestart, 1);
  SaveData::SetInt(save_keys::moyougaestart, 1);
  SaveData::Save();
}

}  // namespace bench
