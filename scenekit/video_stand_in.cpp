/*
 * Plays a rewarded video as a countdown panel and reports its course through the caller's
 * handlers. Load marks a video ready, Show spends it and builds the panel, and VideoCountdown runs
 * the time down in Update. The video ends by running out, by the close button or with its scene,
 * and each way passes through End, which reports once. The service and the panel share one
 * Playback, so the panel can finish even after the service is gone.
 */
#include "scenekit/video_stand_in.h"

#include <cmath>
#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "scenekit/ui_kit.h"

namespace stand_ins {

struct VideoStandIn::Playback {
  Handlers handlers;
  bool initialized = false;
  bool loaded = false;
  bool playing = false;

  template <class F, class... Args>
  void Report(const F& handler, Args&&... args) {
    // A handler that was not set is skipped.
    if (handler) engine::Guard("rewarded video", [&] { handler(std::forward<Args>(args)...); });
  }
};

namespace {

using Playback = VideoStandIn::Playback;

// Above the scenes' canvases; below the yes/no question.
constexpr int kCanvasOrder = 300;

// Rounded up, so 2.3 seconds left reads 3 and the text does not show 0 while time remains.
std::string SecondsLeft(float seconds) {
  return "あと " + std::to_string(static_cast<int>(std::ceil(seconds))) + " 秒";
}

// Plays the stand-in video: counts down, then rewards and closes.
class VideoCountdown : public engine::Behaviour {
 public:
  std::shared_ptr<Playback> state;
  float remaining = 0;
  engine::Text* countdown = nullptr;

  void Update() override {
    if (finished_) return;
    remaining -= engine::Time::deltaTime();
    if (remaining > 0) {
      countdown->text = SecondsLeft(remaining);
      return;
    }
    Finish(true);
  }
  // Ends the video; rewarded or not, it closes.
  void Finish(bool rewarded) {
    // Destroying the object leads to OnDestroy, whose End(false) then finds the end already
    // reported.
    if (End(rewarded)) engine::Destroy(gameObject());
  }
  // The scene ended under the video.
  void OnDestroy() override { End(false); }

 private:
  // Reports the end once; false when it was reported already.
  bool End(bool rewarded) {
    if (finished_) return false;
    finished_ = true;
    // Lowered before the handlers run, so that one of them may load and show the next video at
    // once.
    state->playing = false;
    engine::Log::Info(rewarded ? "rewarded video: finished" : "rewarded video: closed early");
    // The reward is reported before the close; a video closed early reports the close alone.
    if (rewarded) state->Report(state->handlers.rewarded, services::Reward{"seisyouseki", 1});
    state->Report(state->handlers.closed);
    return true;
  }

  bool finished_ = false;
};

}  // namespace

VideoStandIn::VideoStandIn() : VideoStandIn(Options{}) {}
VideoStandIn::VideoStandIn(Options options) : options_(options), state_(std::make_shared<Playback>()) {}
VideoStandIn::~VideoStandIn() {
  state_->handlers = {};  // a panel still playing reports to nobody
}

void VideoStandIn::Initialize() {
  if (state_->initialized) return;
  state_->initialized = true;
  engine::Log::Info("rewarded video: the game's stand-in");
}

void VideoStandIn::SetHandlers(Handlers handlers) {
  state_->handlers = std::move(handlers);
}

void VideoStandIn::Load(const std::string&) {
  // Set before the report, so a loaded handler already sees IsLoaded as true and may call Show
  // directly. It runs inside this call.
  state_->loaded = true;
  state_->Report(state_->handlers.loaded);
}

bool VideoStandIn::IsLoaded() {
  return state_->loaded;
}

void VideoStandIn::Show() {
  // Each showing needs its own Load; a call without one, or during playback, does nothing and
  // reports nothing.
  if (!state_->loaded || state_->playing) return;
  state_->loaded = false;
  state_->playing = true;

  engine::Canvas* canvas = ui_kit::MakeCanvas("rewarded_video", kCanvasOrder);
  engine::Transform* root = &canvas->transform();
  ui_kit::MakeImage(root, "shade", {540, 960, 1080, 1920}, "", {0.08f, 0.07f, 0.12f, 0.92f});
  engine::Transform* screen = &ui_kit::MakePanel(root, "screen", {540, 1000, 960, 600})->transform();
  ui_kit::MakeText(screen, "title", {480, 460, 880, 90}, "どうが さいせいちゅう", 52);
  engine::Image* icon = ui_kit::MakeImage(screen, "icon", {480, 300, 160, 160}, "icons/seisyouseki");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  auto* player = canvas->gameObject()->AddComponent<VideoCountdown>();
  player->state = state_;
  player->remaining = options_.seconds;
  player->countdown =
      ui_kit::MakeText(screen, "countdown", {480, 130, 600, 80}, SecondsLeft(options_.seconds), 46);
  ui_kit::MakeButton(
      root, "tojiru", {540, 520, 320, 110}, "とじる", [player] { player->Finish(false); }, "ui/button_blue",
      44);

  // Reported last, when the panel and its countdown are complete.
  state_->Report(state_->handlers.started);
}

}  // namespace stand_ins
