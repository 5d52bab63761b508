#pragma once

#include <functional>
#include <string>

namespace services {

// What a finished rewarded video grants.
struct Reward {
  std::string type;
  double amount = 0;
};

// The rewarded-video ad service: one object per process. Events may be reported outside the frame loop
// on a phone; handlers must only change state in memory.
class RewardedVideo {
 public:
  struct Handlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> started;
    std::function<void()> closed;
    std::function<void(const Reward&)> rewarded;
    std::function<void()> leftApplication;
  };

  virtual ~RewardedVideo() = default;
  // Starts the ad network once per process; later calls do nothing.
  virtual void Initialize() = 0;
  // Replaces the event handlers (an empty set unsubscribes).
  virtual void SetHandlers(Handlers handlers) = 0;
  // Starts loading a video for a default request.
  virtual void Load(const std::string& adUnitId) = 0;
  virtual bool IsLoaded() = 0;
  // Shows the loaded video; its events follow.
  virtual void Show() = 0;
};

}  // namespace services
