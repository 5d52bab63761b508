#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/input.h"

namespace engine {

class RenderBackend;
class AudioBackend;
class Clock;
class Scene;
struct EngineState;

// The running game: one per process at a time (tests make one per case). It owns the active scene, the
// registered scenes, frame time, input, pointer dispatch and tweens; the static facades (SceneManager,
// Time, Input, Camera::main, EventSystem, Physics2D, Screen) reach it through Current().
//
// One frame: input -> pointer events (UI first, then 2D hit shapes) -> Start of new components -> Update
// -> waits and delayed calls -> tweens, LateUpdate (animators, particles, scroll views) -> layout and
// render -> end-of-frame waits -> destroy queue -> scene switch. A frame that would draw what the screen
// shows already is not built at all (platform/engine/still_frames.h).
class Engine {
 public:
  // Binds the backends (kept by reference; they must outlive the engine) and becomes Current().
  Engine(RenderBackend& render, AudioBackend& audio);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Ends the active scene (OnDestroy runs) and stops being Current().
  ~Engine();

  // The running engine; throws std::logic_error when none exists.
  static Engine& Current();
  // The running engine, or nullptr.
  static Engine* TryCurrent();

  // Queues a platform event for the next frame's input step.
  void Push(const InputEvent& event);
  // Runs one frame of deltaTime seconds (clamped to 0..0.25).
  void Frame(float deltaTime);
  // Builds a scene now, replacing the active one (start-up and tests; in the game use LoadScene).
  void LoadSceneNow(std::string_view name);
  // True once Application::Quit or a quit event asked to end.
  bool quitRequested() const;
  // Sets or clears the quit request.
  void RequestQuit(bool quit = true);
  // True while an InputField has the focus (the backend then turns the keyboard / input method on).
  bool textInputWanted() const;
  // The focused field's caret as the last frame laid it out (also while it blinks off), in screen pixels
  // from the bottom-left: where the input method's candidate window belongs. None without a focused field.
  std::optional<Rect> textInputCaret() const;
  // The still-frame check, for tests: every frame left out as unchanged is built all the same and compared
  // with the last frame drawn, and so is every screen canvas whose last commands are drawn again; a
  // difference is reported to onDifference, naming the object. Empty: off.
  void SetStillFrameCheck(std::function<void(const std::string&)> onDifference);
  // How many times a screen canvas's last commands were drawn again (nothing below it changed), for tests
  // and benchmarks.
  std::uint64_t canvasesReused() const;

  RenderBackend& render();
  AudioBackend& audio();
  Scene& activeScene();

  // Internal state shared by the engine's own sources.
  EngineState& state() { return *state_; }

 private:
  std::unique_ptr<EngineState> state_;
};

}  // namespace engine
