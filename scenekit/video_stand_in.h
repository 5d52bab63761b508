#pragma once

#include <memory>
#include <string>

#include "platform/services/rewarded_video.h"

namespace stand_ins {

// Where there is no ad network (the desktop), a stand-in for the rewarded video drawn by the game itself: a
// load succeeds at once, and showing plays a panel over the scene that counts down and then rewards one unit;
// closing it early, or leaving its scene, grants nothing. Every event reaches the game on the frame loop.
class VideoStandIn : public services::RewardedVideo {
 public:
  struct Options {
    float seconds = 5;  // length of the stand-in video
  };
  VideoStandIn();
  explicit VideoStandIn(Options options);
  ~VideoStandIn() override;

  void Initialize() override;
  void SetHandlers(Handlers handlers) override;
  void Load(const std::string& adUnitId) override;
  bool IsLoaded() override;
  void Show() override;

  // What the panel and the service share: it outlives either of them.
  struct Playback;

 private:
  Options options_;
  std::shared_ptr<Playback> state_;
};

}  // namespace stand_ins
