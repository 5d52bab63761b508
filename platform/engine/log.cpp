/*
 * Passes each message through Write to standard error, the log file and the listeners. One
 * LogState holds the settings, guarded by its mutex, and listeners run only after the lock is
 * released.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "platform/engine/application.h"

namespace engine {

namespace {
constexpr std::uintmax_t kMaxLogBytes = 1 << 20;

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
  bool echo = true;
  std::ofstream file;
  std::string filePath;
};

// Built on first use, so logging works even during static initialisation.
LogState& L() {
  static LogState s;
  return s;
}

void Write(LogLevel level, std::string_view message) {
  std::string line(message);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';  // one line per message
  const char* prefix = level == LogLevel::Error     ? "[error] "
                       : level == LogLevel::Warning ? "[warn] "
                                                    : "[info] ";
  // Copied under the lock and called outside it: a listener that logs would otherwise lock the
  // same mutex twice. One removed meanwhile may still get this line.
  std::map<int, Log::Listener> listeners;
  {
    LogState& s = L();
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    // The log file follows the data folder (tests change it per process).
    std::string path;
    // Without a data folder the line still reaches standard error and the listeners.
    try {
      path = (Application::DataFolder() / "log.txt").string();
    } catch (...) {
    }
    if (!path.empty()) {
      // The size is checked only when a path is opened, so a file may pass the limit during a run.
      if (path != s.filePath) {
        s.file.close();
        // Keep one older log beside the current one so the file never grows without end.
        std::error_code ec;
        // For a missing file file_size returns the largest value and sets ec, so the second test
        // prevents a rename.
        if (std::filesystem::file_size(path, ec) > kMaxLogBytes && !ec)
          std::filesystem::rename(path, path + ".old", ec);
        s.file.open(path, std::ios::app);
        s.filePath = path;
      }
      if (s.file) {
        s.file << prefix << line << '\n';
        // Flushed per line so that a crash loses none already written.
        s.file.flush();
      }
    }
    listeners = s.listeners;
  }
  for (auto& [id, fn] : listeners)
    fn(level, line);
}
}  // namespace

void Log::Info(std::string_view m) {
  Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
  Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
  Write(LogLevel::Error, m);
}

void Log::Exception(std::string_view who, const std::exception& e) {
  Write(LogLevel::Error, std::string(who) + ": " + e.what());
}

void Log::UnknownException(std::string_view who) {
  Write(LogLevel::Error, std::string(who) + ": unknown error");
}

int Log::AddListener(Listener listener) {
  LogState& s = L();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners[id] = std::move(listener);
  return id;
}

void Log::RemoveListener(int id) {
  LogState& s = L();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

void Log::SetEchoToStderr(bool on) {
  LogState& s = L();
  std::lock_guard lock(s.mutex);
  s.echo = on;
}

}  // namespace engine
