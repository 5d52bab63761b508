#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/encryption.h"
#include "model/save_data.h"

namespace {

// Points the store at a fresh temporary data folder, away from any real save.
void UseTemporaryDataFolder() {
  static const std::string folder = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "bloomhollow-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) std::abort();
    return dir;
  }();
  setenv("BLOOMHOLLOW_DATA_DIR", folder.c_str(), 1);
  SaveData::Unload();
}

// A store shaped like a late game: counters, care floats and time stamps, ownership lists and placements.
void FillStore(int keys) {
  SaveData::Clear();
  for (int i = 0; SaveData::Keys().size() < static_cast<size_t>(keys); ++i) {
    const std::string n = std::to_string(i);
    switch (i % 5) {
      case 0:
        SaveData::SetInt("counter" + n, i * 37);
        break;
      case 1:
        SaveData::SetFloat("care" + n, 0.5f + static_cast<float>(i) / 7000.0f);
        break;
      case 2:
        SaveData::SetString("time" + n, "2026-12-26T02:49:46Z");
        break;
      case 3:
        SaveData::SetList<float>("interior1_" + n,
                                 {0.1f, -2.5f, 0, 1, 1, 1, static_cast<float>(i), 3, 0, 0, 45, 0});
        break;
      default:
        SaveData::SetList<int>("number" + n, std::vector<int>(100, i % 4));
        break;
    }
  }
}

void BM_SaveStore(benchmark::State& state) {
  UseTemporaryDataFolder();
  FillStore(static_cast<int>(state.range(0)));
  for (auto _ : state)
    SaveData::Save();
  SaveData::Unload();
}
BENCHMARK(BM_SaveStore)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_GetListOfHundredInts(benchmark::State& state) {
  UseTemporaryDataFolder();
  SaveData::SetList<int>("gohan_number", std::vector<int>(100, 7));
  for (auto _ : state)
    benchmark::DoNotOptimize(SaveData::GetList<int>("gohan_number", {}));
  SaveData::Unload();
}
BENCHMARK(BM_GetListOfHundredInts)->Unit(benchmark::kMicrosecond);

// What every save and load pays before any byte is encrypted.
void BM_KeyDerivation(benchmark::State& state) {
  std::vector<unsigned char> key;
  std::vector<unsigned char> iv;
  for (auto _ : state)
    Encryption::GenerateKeyFromPassword(256, key, 128, iv);
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond);

}  // namespace
