// From exec to the first frame of the home scene, the game binary itself on the save of a hatched fairy and
// the preferences of an earlier start, beside a floor run in turn with it: a program written straight
// against SDL that opens a window of the game's size, draws a line of Japanese text and presents
// (bench/exec_floor). Each round starts both
// programs once and times them from the spawn to the log line that reports their frame on screen. Meant to
// run under a display, e.g. `SDL_VIDEODRIVER=x11` under Xvfb.
// - exec_to_home_ms: from the spawn to the game's "first frame of MainScene" line;
// - logged_to_home_ms: the time that line reports (from the start of the game's main function);
// - floor_ms: from the spawn to the floor's "first frame" line;
// - x_floor: exec_to_home_ms over floor_ms, the medians of the same run.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "model/save_keys.h"
#include "platform/engine/preferences.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Shown {
  double spawnToLine = 0;  // from the spawn to the line, in the parent's clock
  long long logged = -1;   // the milliseconds the line itself reports
};

// Runs the program until it ends and times the first stderr line that starts with `line` (followed by
// " after N ms"). nullopt when it cannot be started, never prints the line, or takes longer than 20 s.
std::optional<Shown> TimeLine(const std::vector<std::string>& args, const std::string& line) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  std::optional<Shown> shown;
  std::string pending;
  const auto deadline = t0 + std::chrono::seconds(20);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{out[0], POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
      kill(pid, SIGKILL);
      shown.reset();
      break;
    }
    char buffer[4096];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    const auto at = Clock::now();
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; !shown && (end = pending.find('\n')) != std::string::npos;
         pending.erase(0, end + 1)) {
      const std::size_t found = pending.find(line);
      if (found == std::string::npos || found > end) continue;
      Shown s;
      s.spawnToLine = bench::Ms(at - t0).count();
      s.logged = std::atoll(pending.c_str() + found + line.size() + std::string(" after ").size());
      shown = s;
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return shown;
}

void BM_ExecToHome(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("bh-bench-exec-" + std::to_string(getpid()));
  const fs::path saved = root / "saved", data = root / "data";
  fs::remove_all(root);
  fs::create_directories(saved);
  setenv("BLOOMHOLLOW_DATA_DIR", saved.c_str(), 1);
  engine::Log::SetEchoToStderr(false);
  SaveData::Unload();
  bench::SaveHomeStart(bench::HatchedFairy());
  SaveData::Save();
  SaveData::Unload();
  // A player coming back: the preferences of an earlier start are there.
  engine::Preferences::Reload();
  engine::Preferences::SetString(pref_keys::save_path, data.string());
  engine::Preferences::SetInt(pref_keys::save_flug, 1);
  engine::Preferences::Reload();
  setenv("BLOOMHOLLOW_DATA_DIR", data.c_str(), 1);
  std::vector<double> toHome, logged, floor;
  for (auto _ : state) {
    // Every round starts from the same save: the game writes its own at the end of a run.
    fs::remove_all(data);
    fs::copy(saved, data, fs::copy_options::recursive);
    const auto game = TimeLine({BLOOMHOLLOW_BENCH_GAME, "--frames", "3"}, "first frame of MainScene");
    const auto raw = TimeLine({BLOOMHOLLOW_BENCH_EXEC_FLOOR}, "first frame");
    if (!game || !raw) {
      state.SkipWithError(!game ? "the game showed no home scene" : "the floor showed no frame");
      break;
    }
    toHome.push_back(game->spawnToLine);
    logged.push_back(static_cast<double>(game->logged));
    floor.push_back(raw->spawnToLine);
  }
  fs::remove_all(root);
  if (toHome.empty()) return;
  state.counters["exec_to_home_ms"] = bench::Percentile(toHome, 50);
  state.counters["exec_to_home_min_ms"] = *std::min_element(toHome.begin(), toHome.end());
  state.counters["exec_to_home_max_ms"] = *std::max_element(toHome.begin(), toHome.end());
  state.counters["logged_to_home_ms"] = bench::Percentile(logged, 50);
  state.counters["floor_ms"] = bench::Percentile(floor, 50);
  state.counters["x_floor"] = bench::Percentile(toHome, 50) / bench::Percentile(floor, 50);
}
BENCHMARK(BM_ExecToHome)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
