/*
 * Plays the game for a test without a window: input events are pushed to a real engine, and frames
 * run only when a method steps them. Paths of objects are turned into screen points, so presses go
 * through the same hit testing as a player's. What came out is read from the last drawn frame and
 * from the collected log. A test that changes something directly has to step before it looks at
 * what is drawn.
 */
#include "tests/support/game_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine_state.h"

namespace testing_support {

using namespace engine;

GameDriver::GameDriver(Vector2 screenSize) : render_(screenSize) {
  engine_ = std::make_unique<Engine>(render_, audio_);
  // Every frame the engine leaves out as unchanged is built all the same and must equal the last one drawn.
  engine_->SetStillFrameCheck([](const std::string& difference) { ADD_FAILURE() << difference; });
  Clock::Install(&clock_);
  listener_ = Log::AddListener([this](LogLevel level, const std::string& line) {
    log_.push_back(line);
    if (level == LogLevel::Error) errors_.push_back(line);
  });
}

// The engine goes first, while the test clock and the log listener are still in place for whatever
// the scene does as it is torn down. The listener holds a pointer to this driver, so it must be
// removed before the driver is gone.
GameDriver::~GameDriver() {
  engine_.reset();
  Log::RemoveListener(listener_);
  Clock::Install(nullptr);
}

void GameDriver::RegisterScene(const std::string& name, SceneBuilder builder) {
  SceneManager::RegisterScene(name, std::move(builder));
}

// The extra frame lets the new scene run and be drawn once, so its boxes and texts can be read
// straight away.
void GameDriver::LoadScene(const std::string& name) {
  engine_->LoadSceneNow(name);
  Step();
}

void GameDriver::LoadScene(const std::string& name, SceneBuilder builder) {
  RegisterScene(name, std::move(builder));
  LoadScene(name);
}

Scene& GameDriver::scene() {
  return engine_->activeScene();
}
std::string GameDriver::sceneName() {
  return engine_->activeScene().name();
}

void GameDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i)
    engine_->Frame(frameTime_);
}

// Rounds up to whole frames and runs at least one: with frames of 0.1 s, 0.25 s gives 2.5 + 0.999,
// cut to 3.
void GameDriver::StepSeconds(float seconds) {
  int frames = static_cast<int>(seconds / frameTime_ + 0.999f);
  Step(std::max(frames, 1));
}

Vector2 GameDriver::WorldToScreen(Vector2 world) {
  Camera* cam = Camera::main();
  if (!cam) throw std::logic_error("no main camera");
  Vector3 s = cam->WorldToScreenPoint(Vector3(world));
  return {s.x, s.y};
}

// Corners 0 and 2 lie opposite each other, so their mean is the middle of the object wherever its
// pivot is. An overlay canvas has its own way to the screen; everything else goes through the main
// camera and throws if there is none.
Vector2 GameDriver::ScreenPointOf(std::string_view path) {
  GameObject& g = GameObject::FindOrThrow(path);
  if (RectTransform* rt = g.rectTransform()) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    if (Canvas* canvas = g.GetComponentInParent<Canvas>()) {
      if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) return canvas->CanvasToScreen(centre);
    }
    return WorldToScreen(centre);
  }
  return WorldToScreen(g.transform().position());
}

Rect GameDriver::ScreenRectOf(std::string_view path) {
  GameObject& g = GameObject::FindOrThrow(path);
  RectTransform* rt = g.rectTransform();
  if (!rt) throw MissingObjectError("\"" + std::string(path) + "\" is no UI object");
  Vector3 c[4];
  rt->GetWorldCorners(c);
  Vector2 a{c[0].x, c[0].y}, b{c[2].x, c[2].y};
  if (Canvas* canvas = g.GetComponentInParent<Canvas>();
      canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
    a = canvas->CanvasToScreen(a);
    b = canvas->CanvasToScreen(b);
  } else {
    a = WorldToScreen(a);
    b = WorldToScreen(b);
  }
  // The smaller coordinate and the absolute difference keep the size positive even if the object
  // is mirrored.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void GameDriver::PressAt(Vector2 s) {
  pointer_ = s;
  engine_->Push(InputEvent::PointerDown(0, s));
  Step();
}

void GameDriver::WheelAt(Vector2 s, float notches) {
  engine_->Push(InputEvent::Wheel(s, {0, notches}));
  Step();
}

void GameDriver::MoveTo(Vector2 s) {
  pointer_ = s;
  engine_->Push(InputEvent::PointerMove(0, s));
  Step();
}

void GameDriver::ReleaseAt(Vector2 s) {
  pointer_ = s;
  engine_->Push(InputEvent::PointerUp(0, s));
  Step();
}

// Press and release each run a frame of their own, so a tap takes two frames and the game sees the
// pointer held down in between.
void GameDriver::TapAt(Vector2 s) {
  PressAt(s);
  ReleaseAt(s);
}

void GameDriver::Tap(std::string_view path) {
  TapAt(ScreenPointOf(path));
}

// The last move already lands on the target: from 0 to 100 in 4 steps the pointer goes to 25, 50,
// 75 and 100, then lets go there. With the press and the release that makes steps + 2 frames.
void GameDriver::Drag(Vector2 from, Vector2 to, int steps) {
  PressAt(from);
  for (int i = 1; i <= steps; ++i)
    MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
  ReleaseAt(to);
}

void GameDriver::ClickButton(std::string_view path) {
  Tap(path);
}

// Calls the button directly, so it works even when something lies over it, and no frame is run.
// ClickButton goes by the pointer and is stopped by whatever covers the button.
void GameDriver::InvokeButton(std::string_view path) {
  GameObject& g = GameObject::FindOrThrow(path);
  Button* b = g.GetComponent<Button>();
  if (!b) throw MissingObjectError("\"" + std::string(path) + "\" has no Button");
  b->Click();
}

void GameDriver::TypeInto(std::string_view path, const std::string& text, bool submit) {
  GameObject& g = GameObject::FindOrThrow(path);
  InputField* f = g.GetComponent<InputField>();
  if (!f) throw MissingObjectError("\"" + std::string(path) + "\" has no InputField");
  if (!f->isFocused()) Tap(path);
  // The tap may have met something lying over the field. The text goes to the focused field, so
  // focus is then given directly.
  if (!f->isFocused()) f->ActivateInputField();
  engine_->Push(InputEvent::TextInput(text));
  Step();
  if (submit) {
    engine_->Push(InputEvent::Key(KeyCode::Return));
    engine_->Push(InputEvent::Key(KeyCode::Return, false));
    Step();
  }
}

void GameDriver::PressBack() {
  engine_->Push(InputEvent::Key(KeyCode::Escape));
  Step();
  // The key's release waits in the queue until the next step, so the frame above sees only the
  // press.
  engine_->Push(InputEvent::Key(KeyCode::Escape, false));
}

void GameDriver::Pause(bool paused) {
  engine_->Push(InputEvent::Of(paused ? InputEvent::Type::Pause : InputEvent::Type::Resume));
  Step();
}

std::vector<std::string> GameDriver::DrawnTexts() const {
  std::vector<std::string> out;
  for (auto& c : render_.lastFrame())
    if (c.kind == DrawCommand::Kind::Text) out.push_back(c.text);
  return out;
}

bool GameDriver::Drew(std::string_view part) const {
  for (auto& t : DrawnTexts())
    if (t.find(part) != std::string::npos) return true;
  return false;
}

std::vector<std::string> GameDriver::DrawnSprites() const {
  std::vector<std::string> out;
  for (auto& c : render_.lastFrame())
    if (c.kind == DrawCommand::Kind::Sprite && c.sprite) out.push_back(c.sprite->path);
  return out;
}

// Boxes that merely touch do not overlap at margin 0. A margin widens a on every side: 0 to 10 and
// 12 to 20 are apart at 0 but overlap at 3, since 12 is less than 13.
bool Overlap(const Rect& a, const Rect& b, float margin) {
  return a.x - margin < b.x + b.width && b.x < a.x + a.width + margin && a.y - margin < b.y + b.height &&
         b.y < a.y + a.height + margin;
}

// Shared edges count as inside at margin 0; a larger margin asks for that much room on each side.
bool Inside(const Rect& inner, const Rect& outer, float margin) {
  return inner.x >= outer.x + margin && inner.y >= outer.y + margin &&
         inner.x + inner.width <= outer.x + outer.width - margin &&
         inner.y + inner.height <= outer.y + outer.height - margin;
}

// A text gives one box per line, so a label that wraps yields several, while any other drawn
// object yields one for each draw command. Boxes start at the lower left corner, hence the line
// height taken off the top of a line.
std::vector<Rect> GameDriver::DrawnBoxes(std::string_view objectName) {
  std::vector<Rect> boxes;
  for (const DrawCommand& c : render_.lastFrame()) {
    if (c.objectName != objectName) continue;
    if (c.kind == DrawCommand::Kind::Text) {
      const float lineHeight = render_.LineHeight(c.fontSize);
      for (const DrawCommand::Line& line : c.lines)
        boxes.push_back({line.topLeft.x, line.topLeft.y - lineHeight,
                         render_.MeasureText(std::string(line.text), c.fontSize), lineHeight});
    } else {
      // The position is where the pivot sits: a width of 10 at x 50 with pivot 0.5 starts at 45.
      boxes.push_back(
          {c.position.x - c.size.x * c.pivot.x, c.position.y - c.size.y * c.pivot.y, c.size.x, c.size.y});
    }
  }
  return boxes;
}

namespace {

// Whether anything, shown or hidden, is at path: an object named as its first part, with the rest of the
// path below it.
bool Exists(const Scene& scene, std::string_view path) {
  const bool rooted = !path.empty() && path.front() == '/';
  if (rooted) path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto& g : scene.objects()) {
    if (g->destroyed() || g->name != first) continue;
    // A leading slash accepts only an object without a parent. Otherwise the first part may match
    // at any depth, and the search goes on past a namesake that lacks the rest of the path.
    if (rooted && g->transform().parent()) continue;
    if (rest.empty() || g->transform().Find(rest)) return true;
  }
  return false;
}

}  // namespace

// Find answers for shown objects only. The second search tells a hidden object from a misspelled
// path, which throws, so a test expecting false cannot pass on a typing mistake.
bool GameDriver::Shown(std::string_view path) const {
  if (GameObject::Find(path)) return true;
  if (!Exists(SceneManager::GetActiveScene(), path))
    throw MissingObjectError("no object \"" + std::string(path) + "\", shown or hidden, in scene \"" +
                             SceneManager::GetActiveScene().name() + "\"");
  return false;
}

std::string GameDriver::TextOf(std::string_view path) const {
  GameObject& g = GameObject::FindOrThrow(path);
  auto* text = g.GetComponent<Text>();
  if (!text) throw MissingObjectError("\"" + std::string(path) + "\" has no text");
  return text->text;
}

// Counts lines, not occurrences: a line holding the part twice adds one.
int GameDriver::Logged(std::string_view part) const {
  int n = 0;
  for (const std::string& line : log_)
    n += line.find(part) != std::string::npos;
  return n;
}

std::vector<std::string> GameDriver::Errors() const {
  return errors_;
}

}  // namespace testing_support
