#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/all.h"
#include "platform/engine/null_backends.h"

namespace testing_support {

// Runs real scenes headless for tests: a null screen of 1080 x 1920 pixels, silent audio, a fake clock
// (installed as the game's clock while the driver lives), a fixed frame time, and a log recorder. The
// engine's still-frame check is on: a frame left out as unchanged that would have drawn differently fails
// the test, naming the object.
// Pointer helpers press, move and release with finger 0 and step one frame after each event.
// The scene ends (OnDestroy runs) when the driver is destroyed: declare what its components write to
// before the driver.
// True when two boxes share area, or come closer than margin (boxes that only touch do not overlap).
bool Overlap(const engine::Rect& a, const engine::Rect& b, float margin = 0);
// True when inner lies wholly inside outer, at least margin from each of its edges.
bool Inside(const engine::Rect& inner, const engine::Rect& outer, float margin = 0);

class GameDriver {
 public:
  explicit GameDriver(engine::Vector2 screenSize = {1080, 1920});
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::NullRenderBackend& render() { return render_; }
  engine::NullAudioBackend& audio() { return audio_; }
  engine::FakeClock& clock() { return clock_; }

  // Registers a scene builder under name.
  void RegisterScene(const std::string& name, engine::SceneBuilder builder);
  // Loads a registered scene now (its Awake calls run) and steps one frame so that Start and the first
  // Update run.
  void LoadScene(const std::string& name);
  // Registers builder under name and loads it (see LoadScene).
  void LoadScene(const std::string& name, engine::SceneBuilder builder);
  // The active scene.
  engine::Scene& scene();
  // Name of the active scene.
  std::string sceneName();

  // Frame time used by Step (default 1/60 s).
  void SetFrameTime(float seconds) { frameTime_ = seconds; }
  // Runs n frames.
  void Step(int frames = 1);
  // Runs frames until seconds of game time passed (the fake clock is not moved).
  void StepSeconds(float seconds);
  // Moves the fake clock (what the game reads as now) without running frames.
  void AdvanceClock(double seconds) { clock_.AdvanceSeconds(seconds); }

  // Screen point of a world point (main camera).
  engine::Vector2 WorldToScreen(engine::Vector2 world);
  // Screen point at the centre of an active object: a UI object's rectangle, else its transform position.
  // Throws MissingObjectError when not found.
  engine::Vector2 ScreenPointOf(std::string_view objectPath);
  // Screen box of an active UI object's rectangle. Throws MissingObjectError when not found.
  engine::Rect ScreenRectOf(std::string_view objectPath);

  // Presses at a screen point (one frame).
  void PressAt(engine::Vector2 screen);
  // Moves the held pointer to a screen point (one frame).
  void MoveTo(engine::Vector2 screen);
  // Releases at a screen point (one frame).
  void ReleaseAt(engine::Vector2 screen);
  // Turns the mouse wheel at a screen point by notches, up the page when positive (one frame).
  void WheelAt(engine::Vector2 screen, float notches);
  // Press and release at a screen point (two frames).
  void TapAt(engine::Vector2 screen);
  // Press at world point, release there.
  void TapWorld(engine::Vector2 world) { TapAt(WorldToScreen(world)); }
  void PressWorld(engine::Vector2 world) { PressAt(WorldToScreen(world)); }
  void MoveWorld(engine::Vector2 world) { MoveTo(WorldToScreen(world)); }
  void ReleaseWorld(engine::Vector2 world) { ReleaseAt(WorldToScreen(world)); }
  // Press and release on an object found by name or path.
  void Tap(std::string_view objectPath);
  // Press on `from`, move in `steps` frames to `to`, release there (screen points).
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5);
  // Taps the button found by name or path through the pointer (so what covers it gets the tap instead).
  void ClickButton(std::string_view objectPath);
  // Calls the button's onClick directly (no pointer), failing the test if the button is missing.
  void InvokeButton(std::string_view objectPath);
  // Focuses the input field by name or path, types text, then presses Return (one frame per step).
  void TypeInto(std::string_view objectPath, const std::string& text, bool submit = true);
  // Presses the back key (one frame).
  void PressBack();
  // Sends the app to the background (true) or back (false) (one frame).
  void Pause(bool paused);

  // Scene objects, found by name or by a path whose first part is any object's name (as GameObject::Find).
  // True when the object at path is active in the hierarchy. Throws MissingObjectError when nothing, shown or
  // hidden, is at path, so that a misspelt or renamed object never reads as hidden.
  bool Shown(std::string_view objectPath) const;
  // Text of the shown UI label at path; throws MissingObjectError when there is none.
  std::string TextOf(std::string_view objectPath) const;

  // Texts drawn in the last frame (UI texts and text meshes), in drawing order.
  std::vector<std::string> DrawnTexts() const;
  // True when a drawn text of the last frame contains part.
  bool Drew(std::string_view textPart) const;
  // Sprite paths drawn in the last frame, in drawing order.
  std::vector<std::string> DrawnSprites() const;
  // Screen boxes of what the last frame drew for objects of this name, in drawing order: for a text, each
  // line's box as the backend measures it (its width, one line's height); for an image or a rectangle,
  // its drawn rectangle (unturned).
  std::vector<engine::Rect> DrawnBoxes(std::string_view objectName);
  // Draw commands of the last frame.
  const std::vector<engine::DrawCommand>& DrawCommands() const { return render_.lastFrame(); }

  // Log lines since the driver started (or since ClearLog).
  const std::vector<std::string>& LogLines() const { return log_; }
  // Number of log lines since the driver started (or since ClearLog) that contain part.
  int Logged(std::string_view part) const;
  // Log lines at error level.
  std::vector<std::string> Errors() const;
  void ClearLog() {
    log_.clear();
    errors_.clear();
  }

 private:
  engine::NullRenderBackend render_;
  engine::NullAudioBackend audio_;
  engine::FakeClock clock_;
  std::unique_ptr<engine::Engine> engine_;
  float frameTime_ = 1.f / 60.f;
  engine::Vector2 pointer_;
  int listener_ = 0;
  std::vector<std::string> log_;
  std::vector<std::string> errors_;
};

}  // namespace testing_support
