/*
 * Stands in for a rewarded video with a countdown overlay built from engine UI objects. Load marks
 * a video ready, Show uses it up and builds the overlay, and VideoCountdown ends it by the clock,
 * the close button or the destruction of its scene. These three ways meet in End, which reports
 * once. Service and overlay share one Playback, so either may go first, and the handlers are
 * looked up at the moment of each report.
 */
#include "platform/services/desktop_rewarded_video.h"

#include <cmath>
#include <utility>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/log.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/text.h"
#include "platform/engine/time.h"

namespace services {

// Show turns loaded into playing, and End clears playing before it calls the handlers.
struct DesktopRewardedVideo::Playback {
  Handlers handlers;
  bool initialized = false;
  bool loaded = false;
  bool playing = false;

  template <class F, class... Args>
  void Report(const F& handler, Args&&... args) {
    if (handler) engine::Guard("rewarded video", [&] { handler(std::forward<Args>(args)...); });
  }
};

namespace {

using Playback = DesktopRewardedVideo::Playback;

engine::GameObject* Rect(const std::string& name, engine::Transform* parent, float x, float y, float w,
                         float h) {
  engine::GameObject* o = engine::GameObject::CreateUI(name, parent);
  engine::RectTransform* rt = o->rectTransform();
  rt->SetAnchors({0, 0});
  // With the pivot in the middle, x and y place the centre: a 320 by 110 label at 160, 55 fills a
  // parent of that size.
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {x, y};
  rt->SetSize({w, h});
  return o;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, float x,
                    float y, float w, float h, int size, engine::Color colour) {
  auto* label = Rect(name, parent, x, y, w, h)->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->color = colour;
  label->raycastTarget = false;
  return label;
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
      // Rounding up shows 4.2 s as 5 and keeps the last second at 1, so 0 is not displayed.
      countdown->text = "あと " + std::to_string(static_cast<int>(std::ceil(remaining))) + " 秒";
      return;
    }
    Finish(true);
  }
  // Ends the video; rewarded or not, it closes.
  void Finish(bool rewarded) {
    // Only the call that ended the video destroys the overlay; the OnDestroy that follows finds
    // finished_ set and reports nothing.
    if (End(rewarded)) engine::Destroy(gameObject());
  }
  // The scene ended under the video.
  void OnDestroy() override { End(false); }

 private:
  // Reports the end once; false when it was reported already.
  bool End(bool rewarded) {
    if (finished_) return false;
    // Both flags change before the handlers run, so a handler that calls back in finds the video
    // over and may load and show the next one. The reward is reported before the close.
    finished_ = true;
    state->playing = false;
    engine::Log::Info(rewarded ? "rewarded video: finished" : "rewarded video: closed early");
    if (rewarded) state->Report(state->handlers.rewarded, Reward{"seisyouseki", 1});
    state->Report(state->handlers.closed);
    return true;
  }

  bool finished_ = false;
};

}  // namespace

DesktopRewardedVideo::DesktopRewardedVideo() : DesktopRewardedVideo(Options{}) {}
DesktopRewardedVideo::DesktopRewardedVideo(Options options)
    : options_(options), state_(std::make_shared<Playback>()) {}
// The overlay holds its own reference to the state and runs on after the service is gone.
DesktopRewardedVideo::~DesktopRewardedVideo() {
  state_->handlers = {};  // an overlay still playing reports to nobody
}

void DesktopRewardedVideo::Initialize() {
  if (state_->initialized) return;
  state_->initialized = true;
  engine::Log::Info("rewarded video: desktop stand-in");
}

void DesktopRewardedVideo::SetHandlers(Handlers handlers) {
  state_->handlers = std::move(handlers);
}

void DesktopRewardedVideo::Load(const std::string&) {
  // Set before the report, so a loaded handler can call Show straight away.
  state_->loaded = true;
  state_->Report(state_->handlers.loaded);
}

bool DesktopRewardedVideo::IsLoaded() {
  return state_->loaded;
}

void DesktopRewardedVideo::Show() {
  // A call without a loaded video, or during one, does nothing and reports nothing. One Load is
  // good for one Show.
  if (!state_->loaded || state_->playing) return;
  state_->loaded = false;
  state_->playing = true;

  engine::GameObject* root = engine::GameObject::CreateUI("rewarded_video");
  root->AddComponent<engine::Canvas>()->sortingOrder = 300;
  auto* shade = Rect("shade", &root->transform(), 540, 960, 1080, 1920)->AddComponent<engine::Image>();
  shade->color = {0.08f, 0.07f, 0.12f, 0.92f};
  engine::GameObject* screen = Rect("screen", &root->transform(), 540, 1000, 960, 600);
  auto* face = screen->AddComponent<engine::Image>();
  face->color = {0.98f, 0.9f, 0.7f, 1};
  if (auto frame = engine::Resources::LoadSprite("ui/panel")) {
    face->sprite = frame;
    face->type = engine::Image::Type::Sliced;
    // White leaves the sprite's own colours unchanged; the cream tint is for the plain box shown
    // when the sprite is missing.
    face->color = engine::Color::white();
  }
  const engine::Color ink{0.4f, 0.28f, 0.3f, 1};
  Label(&screen->transform(), "title", "どうが さいせいちゅう", 480, 460, 880, 90, 52, ink);
  auto* icon = Rect("icon", &screen->transform(), 480, 300, 160, 160)->AddComponent<engine::Image>();
  icon->sprite = engine::Resources::LoadSprite("icons/seisyouseki");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  auto* player = root->AddComponent<VideoCountdown>();
  player->state = state_;
  player->remaining = options_.seconds;
  player->countdown = Label(&screen->transform(), "countdown",
                            "あと " + std::to_string(static_cast<int>(std::ceil(options_.seconds))) + " 秒",
                            480, 130, 600, 80, 46, ink);

  engine::GameObject* close = Rect("tojiru", &root->transform(), 540, 520, 320, 110);
  auto* closeFace = close->AddComponent<engine::Image>();
  closeFace->color = {1, 1, 1, 0.9f};
  if (auto frame = engine::Resources::LoadSprite("ui/button_blue")) {
    closeFace->sprite = frame;
    closeFace->type = engine::Image::Type::Sliced;
  }
  auto* button = close->AddComponent<engine::Button>();
  button->targetGraphic = closeFace;
  // The listener keeps a plain pointer: button and player hang under the same root and are
  // destroyed together.
  button->onClick.AddListener([player] { player->Finish(false); });
  Label(&close->transform(), "Text", "とじる", 160, 55, 320, 110, 44, ink);

  // Reported last, when the overlay is complete and playing already blocks a second Show.
  state_->Report(state_->handlers.started);
}

}  // namespace services
