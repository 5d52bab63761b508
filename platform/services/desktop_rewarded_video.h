#pragma once

#include <memory>
#include <string>

#include "platform/services/rewarded_video.h"

namespace services {

// The desktop's stand-in for a rewarded video: a load succeeds at once, and showing plays an in-game
// overlay that counts down and then rewards one unit; closing the overlay early, or leaving its scene,
// grants nothing. Every event reaches the game on the frame loop.
class DesktopRewardedVideo : public RewardedVideo {
 public:
  struct Options {
    float seconds = 5;  // length of the stand-in video
  };
  DesktopRewardedVideo();
  explicit DesktopRewardedVideo(Options options);
  ~DesktopRewardedVideo() override;

  void Initialize() override;
  void SetHandlers(Handlers handlers) override;
  void Load(const std::string& adUnitId) override;
  bool IsLoaded() override;
  void Show() override;

  // What the overlay and the service share: it outlives either of them.
  struct Playback;

 private:
  Options options_;
  std::shared_ptr<Playback> state_;
};

}  // namespace services
