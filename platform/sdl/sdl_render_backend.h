#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/render_backend.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/texture_cache.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace sdl {

// The part of a drawn rectangle that a linear fill keeps, 0..1 from its bottom-left.
struct FillClip {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// Draws the engine's frame with SDL's 2D renderer into the letterboxed 9:16 area of the window: sprites
// (tint, rotation, mirroring, nine-slice, fill amount, "_Hue"/"_Sat"), solid rectangles and text lines.
// A frame that equals the one on screen is neither drawn nor presented, so a still scene costs almost
// nothing; a capture always draws.
class SdlRenderBackend final : public engine::RenderBackend {
 public:
  // area gives the game's area in output pixels at the start of every frame.
  SdlRenderBackend(SDL_Renderer* renderer, FontFace font, std::function<ScreenArea()> area);
  ~SdlRenderBackend() override;

  engine::Vector2 ScreenSize() const override;
  void BeginFrame(engine::Color clear) override;
  void Draw(const std::vector<engine::DrawCommand>& commands) override;
  float MeasureText(const std::string& utf8, float fontSize) override;
  float LineHeight(float fontSize) override;
  engine::RgbImage CaptureFrame() override;
  // PNG through SDL_image.
  std::string EncodePng(const engine::RgbImage& image) override;
  std::shared_ptr<engine::Texture> DecodePng(std::string_view bytes, std::string& error) override;
  void EndFrame() override;

  // Keeps a copy of the next frame as it is shown (the binary's --screenshot); TakeShownFrame hands it over.
  void CaptureNextShownFrame() { captureNext_ = true; }
  std::optional<engine::RgbImage> TakeShownFrame() { return std::exchange(shown_, std::nullopt); }

  // Draws and presents the next frame even if it equals the last (the window was uncovered or resized).
  void Invalidate() { invalid_ = true; }
  // Frames drawn and presented so far.
  std::uint64_t framesPresented() const { return presented_; }
  // The commands of the frame on screen.
  const std::vector<engine::DrawCommand>& shownCommands() const { return shownCommands_; }

  // The game's area of the last frame, in output pixels.
  const ScreenArea& area() const { return area_; }
  TextureCache& textures() { return textures_; }
  TextRenderer& text() { return text_; }

 private:
  void Render();
  bool SameAsShown() const;
  void DrawSprite(const engine::DrawCommand& c);
  void DrawPlain(const engine::DrawCommand& c, const CachedTexture& tex, const FillClip& clip);
  void DrawRect(const engine::DrawCommand& c);
  void DrawText(const engine::DrawCommand& c);

  SDL_Renderer* renderer_;
  std::function<ScreenArea()> areaOf_;
  ScreenArea area_;
  TextureCache textures_;
  TextRenderer text_;
  engine::Color clear_;
  std::vector<engine::DrawCommand> frame_;  // this frame's commands, drawn on demand
  bool rendered_ = false;
  // What is on screen: its commands, the versions of their run-time pixels, colour and area.
  std::vector<engine::DrawCommand> shownCommands_;
  std::vector<std::uint64_t> shownVersions_;
  engine::Color shownClear_;
  ScreenArea shownArea_;
  bool invalid_ = true;
  std::uint64_t presented_ = 0;
  bool captureNext_ = false;
  std::optional<engine::RgbImage> shown_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace sdl
