#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The diagnostic log: one line per message, to standard error and to "log.txt" in the data folder (a file
// past 1 MB moves to "log.txt.old" when the next run opens it).
class Log {
 public:
  using Listener = std::function<void(LogLevel, const std::string&)>;
  // Logs an information line.
  static void Info(std::string_view message);
  // Logs a warning line.
  static void Warning(std::string_view message);
  // Logs an error line.
  static void Error(std::string_view message);
  // Logs a failed handler as "<who>: <what>".
  static void Exception(std::string_view who, const std::exception& e);
  // Logs a failed handler whose exception is unknown as "<who>: unknown error".
  static void UnknownException(std::string_view who);
  // Adds a listener that sees every line (tests read the log through it); returns an id for RemoveListener.
  static int AddListener(Listener listener);
  // Removes a listener.
  static void RemoveListener(int id);
  // Switches standard error output on or off (the file and listeners always get the line).
  static void SetEchoToStderr(bool on);
};

// Guard with the name asked of who() only when fn threw (the frame loop calls into every behaviour).
template <class Who, class F>
bool GuardNamed(Who&& who, F&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Exception(who(), e);
  } catch (...) {
    Log::UnknownException(who());
  }
  return false;
}

// Calls fn; an exception it throws is logged as "<who>: <what>" and goes no further. Returns false when
// fn threw. Every call from the engine into game code goes through it; platform services use it for
// their callbacks into the game.
template <class F>
bool Guard(std::string_view who, F&& fn) {
  return GuardNamed([who] { return who; }, std::forward<F>(fn));
}

}  // namespace engine
