// The dress-up editor with 50 accessories worn (25 in each layer, half of them hung on body parts):
// - KisekaeFrame: whole frames drawn by the desktop backend with SDL's software renderer into a 540 x 960
//   window while one finger turns the selected accessory (update, gesture step, draw), median and 99th
//   percentile, beside a floor measured in the same run: the same commands drawn straight through SDL.
// - SaveAccessory: Save_Accessory writing the 50 records and the file, beside SaveData::Save alone.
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
#include "care/kisekae_start.h"
#include "care/scenes.h"
#include "model/character.h"
#include "model/data_base.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "platform/engine/null_backends.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/sdl_render_backend.h"

namespace {

using namespace engine;
using bench::Percentile;

// A fairy wearing 50 accessories, in a fresh data folder.
struct DressedSave {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "bh-bench-kisekae";
  DressedSave() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("BLOOMHOLLOW_DATA_DIR", dir.c_str(), 1);
    Resources::SetDefaultRoot(BLOOMHOLLOW_BENCH_RESOURCES);
    Log::SetEchoToStderr(false);
    SaveData::Unload();
    const TableRows table = DataBase().Acce_list();
    const int kinds = static_cast<int>(table.size()) - 1;
    const char* parts[] = {"kyara", "head", "body", "arm_l"};
    Character fairy;
    fairy.name = "ぷに";
    fairy.species = "うみあわたまご";
    fairy.now_species = "うみあわっこ";
    fairy.fairy_growth = 1;
    std::vector<int> use(table.size(), 0);
    for (int n = 0; n < 50; ++n) {
      const int id = 1 + n % kinds;
      const float order = n < 25 ? 22 + n : -98 + (n - 25);
      SaveData::SetList<float>(save_keys::accessory(0, n), {(n % 5) * 0.002f - 0.004f, (n / 5) * 0.001f, 0, 1,
                                                            1, 1, static_cast<float>(id), order, 0, 0, 0, 0});
      fairy.accessory_parent_list.push_back(parts[n % 4]);
      fairy.accessory_name_list.push_back(table[id][2]);
      ++use[id];
    }
    SaveData::SetList(save_keys::acce_number, std::vector<int>(table.size(), 5));
    SaveData::SetList(save_keys::accessory_use_number, use);
    SaveData::SetInt(save_keys::current_id, 0);
    SaveData::SetInt(save_keys::kisekaestart, 1);
    SaveData::SetClass(save_keys::fairy(0), fairy);
  }
  ~DressedSave() {
    SaveData::Unload();
    unsetenv("BLOOMHOLLOW_DATA_DIR");
    std::filesystem::remove_all(dir);
  }
};

// Opens the editor and selects the topmost front accessory, with the palette's press flag down.
KisekaeStart& OpenDressed(Engine& engine) {
  care_scenes::Register();
  SceneManager::RegisterScene("MainScene", [](Scene&) {});
  engine.LoadSceneNow("KisekaeScene");
  for (int i = 0; i < 30; ++i)
    engine.Frame(1.f / 60);  // the hit shapes come after 0.2 s; caches warm
  auto& start = *GameObject::FindOrThrow("startscript").GetComponent<KisekaeStart>();
  start.Moving_o = start.Worn().front();
  start.moving = false;
  return start;
}

void BM_KisekaeFrame(benchmark::State& state) {
  setenv("SDL_RENDER_DRIVER", "software", 0);
  bench::SdlSession sdlSession;
  DressedSave save;
  bench::FrameWindows windows(state, sdlSession);
  if (!windows) return;
  auto& window = windows.window;
  SDL_Renderer* floorRenderer = windows.floorRenderer;
  {
    sdl::SdlRenderBackend render(window->renderer(), *sdlSession.font, [&w = *window] { return w.Area(); });
    bench::RawSdlFloor floor(floorRenderer, *sdlSession.font);
    NullAudioBackend audio;
    Engine engine(render, audio);
    KisekaeStart& start = OpenDressed(engine);
    if (start.Worn().size() != 50) {
      state.SkipWithError("the fairy does not wear 50 accessories");
      return;
    }
    // One finger held on an empty spot right of the centre, moving a pixel every frame: the selected
    // accessory turns half a degree a frame.
    Vector2 finger{300, 150};
    engine.Push(InputEvent::PointerDown(0, finger));
    engine.Frame(1.f / 60);
    std::vector<double> ms, floorMs;
    for (auto _ : state) {
      finger.x += 1;
      engine.Push(InputEvent::PointerMove(0, finger));
      const auto t0 = std::chrono::steady_clock::now();
      engine.Frame(1.f / 60);
      const auto t1 = std::chrono::steady_clock::now();
      floor.Prepare(render.shownCommands(), render.area().height);
      const auto t2 = std::chrono::steady_clock::now();
      floor.Draw(Color::black());
      const auto t3 = std::chrono::steady_clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      floorMs.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    // Proof that the gesture step worked: the selected accessory's turn at the end.
    state.counters["turn_deg"] = start.Moving_o ? start.Moving_o->transform().localEulerAngles().z : -1;
    bench::ReportAgainstFloor(state, ms, floorMs);
  }
}
BENCHMARK(BM_KisekaeFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_SaveAccessory(benchmark::State& state) {
  DressedSave save;
  NullRenderBackend render({540, 960});
  NullAudioBackend audio;
  Engine engine(render, audio);
  KisekaeStart& start = OpenDressed(engine);
  std::vector<double> whole, fileOnly;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    start.Save_Accessory();
    const auto t1 = std::chrono::steady_clock::now();
    SaveData::Save();
    const auto t2 = std::chrono::steady_clock::now();
    whole.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    fileOnly.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  state.counters["records"] = static_cast<double>(start.count);
  state.counters["p50_ms"] = Percentile(whole, 50);
  state.counters["save_file_p50_ms"] = Percentile(fileOnly, 50);
  state.counters["x_save_file"] = Percentile(whole, 50) / Percentile(fileOnly, 50);
}
BENCHMARK(BM_SaveAccessory)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
