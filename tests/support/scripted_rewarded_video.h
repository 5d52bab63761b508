#pragma once

#include <string>
#include <utility>

#include "platform/services/rewarded_video.h"

namespace testing_support {

// A rewarded-video service that plays out as scripted, at once: a load succeeds or fails, and a shown
// video either rewards and closes or closes early. It counts what it was asked.
class ScriptedRewardedVideo : public services::RewardedVideo {
 public:
  enum class Outcome { Reward, CloseEarly, FailToLoad };
  Outcome next = Outcome::Reward;
  services::Reward reward{"seisyouseki", 1};
  int loads = 0;
  int shows = 0;

  // True while someone listens to the events.
  bool HasHandlers() const { return static_cast<bool>(handlers_.rewarded); }

  void Initialize() override {}
  void SetHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  void Load(const std::string& adUnitId) override {
    ++loads;
    lastAdUnit = adUnitId;
    if (next == Outcome::FailToLoad) {
      if (handlers_.failedToLoad) handlers_.failedToLoad("no fill");
      return;
    }
    loaded_ = true;
    if (handlers_.loaded) handlers_.loaded();
  }
  bool IsLoaded() override { return loaded_; }
  void Show() override {
    if (!loaded_) return;
    loaded_ = false;
    ++shows;
    if (handlers_.started) handlers_.started();
    if (next == Outcome::Reward && handlers_.rewarded) handlers_.rewarded(reward);
    if (handlers_.closed) handlers_.closed();
  }

  std::string lastAdUnit;

 private:
  Handlers handlers_;
  bool loaded_ = false;
};

}  // namespace testing_support
