#pragma once

#include <string>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/render_backend.h"

namespace engine {

// Render backend without a screen: records the last frame's commands. Text measures one font size per
// code point of advance (so "あいう" at 40 px is 120 px wide) and lines are 1.25 font sizes apart. It always
// keeps its last frame, so the engine leaves out frames equal to it (they count as shown, and as kept).
class NullRenderBackend : public RenderBackend {
 public:
  explicit NullRenderBackend(Vector2 screenSize = {1080, 1920}) : size_(screenSize) {}
  Vector2 ScreenSize() const override { return size_; }
  void BeginFrame(Color clear) override;
  void Draw(const std::vector<DrawCommand>& commands) override;
  float MeasureText(const std::string& utf8, float fontSize) override;
  float LineHeight(float fontSize) override { return fontSize * 1.25f; }
  RgbImage CaptureFrame() override;
  void EndFrame() override { ++framesShown_; }
  bool ShowsLastFrame() const override { return true; }
  void KeepFrame() override {
    ++framesShown_;
    ++framesKept_;
  }

  // Changes the screen size (a window resize).
  void SetScreenSize(Vector2 s) { size_ = s; }
  // The commands of the last frame drawn.
  const std::vector<DrawCommand>& lastFrame() const { return last_; }
  // Frames shown so far.
  int framesShown() const { return framesShown_; }
  // Frames left out by the engine as equal to the last one drawn.
  int framesKept() const { return framesKept_; }
  // Captures taken so far.
  int captures() const { return captures_; }

 private:
  Vector2 size_;
  std::vector<DrawCommand> last_;
  int framesShown_ = 0;
  int framesKept_ = 0;
  int captures_ = 0;
};

// Audio backend without sound: records the clips played.
class NullAudioBackend : public AudioBackend {
 public:
  void PlayOneShot(const AudioClip& clip, float volume) override;
  // Names of the clips played, in order.
  const std::vector<std::string>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

 private:
  std::vector<std::string> played_;
};

}  // namespace engine
