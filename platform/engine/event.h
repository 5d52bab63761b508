#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"

namespace engine {

// A list of handlers called in the order they were added (button clicks, value changes).
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  // Adds a handler.
  void AddListener(Handler h) { handlers_.push_back(std::move(h)); }
  // Removes every handler.
  void RemoveAllListeners() { handlers_.clear(); }
  // Number of handlers.
  int listenerCount() const { return static_cast<int>(handlers_.size()); }
  // Calls every handler; an exception propagates and skips the rest.
  void Invoke(Args... args) const {
    auto copy = handlers_;
    for (auto& h : copy)
      h(args...);
  }
  // Calls every handler; one that throws is logged as "<who>: <what>" and the others still run.
  void InvokeSafely(std::string_view who, Args... args) const {
    auto copy = handlers_;
    for (auto& h : copy) {
      try {
        h(args...);
      } catch (const std::exception& e) {
        Log::Exception(who, e);
      } catch (...) {
        Log::UnknownException(who);
      }
    }
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
