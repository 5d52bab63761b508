// A rebuild of the feeding list with every food owned: the table read and split, the owned counts read
// from the store, the old rows destroyed and 33 rows made; then the frame that lays them out.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "care/gohan_start.h"
#include "care/scenes.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "platform/engine/null_backends.h"

namespace {

void FeedingListRebuild(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "bh-bench-menu";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  setenv("BLOOMHOLLOW_DATA_DIR", dir.c_str(), 1);
  engine::Resources::SetDefaultRoot(BLOOMHOLLOW_BENCH_RESOURCES);
  engine::Log::SetEchoToStderr(false);

  engine::NullRenderBackend render;
  engine::NullAudioBackend audio;
  engine::Engine engine(render, audio);
  care_scenes::Register();
  SaveData::SetList(save_keys::gohan_number, std::vector<int>(34, 3));
  engine.LoadSceneNow("GohanScene");
  engine.Frame(1.f / 60);
  auto* start = engine::GameObject::FindOrThrow("startscript").GetComponent<GohanStart>();

  for (auto _ : state) {
    start->Display_Category(GohanStart::kAll);
    engine.Frame(1.f / 60);
  }

  SaveData::Unload();
  std::filesystem::remove_all(dir);
}
BENCHMARK(FeedingListRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
