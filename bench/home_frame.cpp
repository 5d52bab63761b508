// One headless frame of the home scene with a hatched fairy wandering: the driver's frame step, the rig's
// animator, the gauges and the menu.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench/bench_support.h"
#include "home/scenes.h"
#include "model/character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "platform/engine/null_backends.h"

namespace {

void HomeFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "bh-bench-home";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  setenv("BLOOMHOLLOW_DATA_DIR", dir.c_str(), 1);
  engine::Resources::SetDefaultRoot(BLOOMHOLLOW_BENCH_RESOURCES);
  engine::Log::SetEchoToStderr(false);

  engine::NullRenderBackend render;
  engine::NullAudioBackend audio;
  engine::Engine engine(render, audio);
  home_scenes::Register();

  bench::SaveHomeStart(bench::HatchedFairy());
  engine.LoadSceneNow("MainScene");
  for (int i = 0; i < 10; ++i)
    engine.Frame(1.f / 60);

  for (auto _ : state)
    engine.Frame(1.f / 60);

  SaveData::Unload();
  std::filesystem::remove_all(dir);
}
BENCHMARK(HomeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
