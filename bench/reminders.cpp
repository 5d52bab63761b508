// Planning the care reminders runs after every feeding, touch and settings change: it cancels, parks and
// requeues three reminders, and every queueing rewrites the stored queue in the platform preferences.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/android_notification_controller.h"
#include "model/character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "model/set_c.h"

namespace {

void UseTemporaryDataFolder() {
  static const std::string dir = [] {
    std::string d = (std::filesystem::temp_directory_path() / "bloomhollow-bench-XXXXXX").string();
    if (mkdtemp(d.data()) == nullptr) std::abort();
    return d;
  }();
  setenv("BLOOMHOLLOW_DATA_DIR", dir.c_str(), 1);
  setenv("BLOOMHOLLOW_RESOURCES", BLOOMHOLLOW_BENCH_RESOURCES, 0);
}

void ResetPush(benchmark::State& state) {
  UseTemporaryDataFolder();
  for (const char* key : {save_keys::gohan_push, save_keys::gokigen_push, save_keys::tanken_push})
    SaveData::SetFloat(key, 1);
  Set_c display;
  Character fairy;
  fairy.name = "ぴよ";
  for (auto _ : state)
    display.Reset_Push(fairy);
}
BENCHMARK(ResetPush);

// The hand-over when the app goes to the background: three entries to the (null) OS service.
void HandOver(benchmark::State& state) {
  UseTemporaryDataFolder();
  Set_c display;
  display.Reset_Push(Character());
  for (auto _ : state)
    AndroidNotificationController::PauseAndroidNotificationAction();
}
BENCHMARK(HandOver);

}  // namespace
