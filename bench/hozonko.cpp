// The storage with 30 places, each with a stored fairy standing in it: one frame of the scene (30 fairy
// rigs animated, laid out, clipped and drawn to the null backend) and a redraw of the list (the places
// destroyed and made again, each fairy drawn from its record). The floor is a frame of the same scene
// with no places.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "collection/hozonko_start.h"
#include "collection/scenes.h"
#include "model/character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "platform/engine/null_backends.h"

namespace {

struct Storage {
  engine::NullRenderBackend render;
  engine::NullAudioBackend audio;
  std::unique_ptr<engine::Engine> engine;
  HozonkoStart* start = nullptr;
  std::filesystem::path dir;

  explicit Storage(int places) {
    dir = std::filesystem::temp_directory_path() / "bh-bench-hozonko";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("BLOOMHOLLOW_DATA_DIR", dir.c_str(), 1);
    engine::Resources::SetDefaultRoot(BLOOMHOLLOW_BENCH_RESOURCES);
    engine::Log::SetEchoToStderr(false);
    engine = std::make_unique<engine::Engine>(render, audio);
    collection_scenes::Register();
    std::vector<int> stored;
    for (int slot = 0; slot <= places; ++slot) {
      Character c;
      c.name = std::string("f").append(std::to_string(slot));
      c.now_species = slot % 2 ? "うみあわっこ" : "ぴよたま";
      SaveData::SetString(save_keys::fairy_id(slot), "うみあわたまご");
      SaveData::SetClass(save_keys::fairy(slot), c);
      if (slot > 0) stored.push_back(slot);
    }
    SaveData::SetInt(save_keys::current_id, 0);
    SaveData::SetList(save_keys::fairyid_list, stored);
    SaveData::SetInt(save_keys::hozonko_size, places);
    engine->LoadSceneNow("HozonkoScene");
    engine->Frame(1.f / 60);
    engine->Frame(1.f / 60);
    start = engine::GameObject::FindOrThrow("startscript").GetComponent<HozonkoStart>();
  }
  ~Storage() {
    engine.reset();
    SaveData::Unload();
    std::filesystem::remove_all(dir);
  }
};

void StorageFrame(benchmark::State& state) {
  Storage s(static_cast<int>(state.range(0)));
  for (auto _ : state)
    s.engine->Frame(1.f / 60);
}
BENCHMARK(StorageFrame)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

void StorageRedraw(benchmark::State& state) {
  Storage s(30);
  for (auto _ : state) {
    s.start->Display_HozonFairy();
    s.engine->Frame(1.f / 60);
  }
}
BENCHMARK(StorageRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
