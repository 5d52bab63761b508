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

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Vertex;

namespace sdl {

// The part of a drawn rectangle that a linear fill keeps, 0..1 from its bottom-left.
struct FillClip {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// Draws the engine's frame with SDL's 2D renderer into the letterboxed 9:16 area of the window: sprites
// (tint, rotation, mirroring, nine-slice, fill amount, "_Hue"/"_Sat"), solid rectangles and text lines.
//
// With SDL's software renderer the picture stays in the window's surface from frame to frame, so only what
// changed is drawn again: the commands of the frame are matched with those on screen, the rectangles that
// unmatched commands cover (before and after) are cleared and everything overlapping them is drawn again
// in order under a clip, and only those rectangles are presented. The result is the picture a full redraw
// gives. The whole frame is drawn on the first frame, after a resize or a scene load, when the clear
// colour changes and when the changed area is large; other renderers always draw the whole frame. A frame
// that equals the one on screen is neither drawn nor presented, so a still scene costs almost nothing.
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
  // PNG: libpng to write, SDL_image to read.
  const engine::PngCodec& Png() const override;
  void EndFrame() override;

  // Keeps a copy of the next frame as it is shown (the binary's --screenshot); TakeShownFrame hands it over.
  void CaptureNextShownFrame() { captureNext_ = true; }
  std::optional<engine::RgbImage> TakeShownFrame() { return std::exchange(shown_, std::nullopt); }

  // Draws and presents the whole next frame even if it equals the last (the window was uncovered or
  // resized).
  void Invalidate() { invalid_ = true; }
  void SceneLoaded() override { invalid_ = true; }
  // Draws only what changed where the renderer keeps its picture (on by default there); off, every frame
  // that changed is drawn whole.
  void SetPartialRedraw(bool on) { partialAllowed_ = on; }
  // The rectangles (game-area pixels from the top-left) drawn again in the last frame shown; empty after a
  // whole frame.
  const std::vector<SDL_Rect>& lastDirty() const { return lastDirty_; }
  // Frames shown by drawing the whole frame.
  std::uint64_t framesDrawnWhole() const { return whole_; }
  // Frames drawn and presented so far.
  std::uint64_t framesPresented() const { return presented_; }
  // The commands of the frame on screen.
  const std::vector<engine::DrawCommand>& shownCommands() const { return shownCommands_; }

  // The game's area of the last frame, in output pixels.
  const ScreenArea& area() const { return area_; }
  TextureCache& textures() { return textures_; }
  TextRenderer& text() { return text_; }

 private:
  // How a sprite is drawn: a copy (upright or a quarter turn), a copy of a texture made beforehand for
  // this drawing (turned, or a nine-slice composed in place), or triangles (radial fills, turned linear
  // fills, nine-slices that could not be composed).
  enum class Way : std::uint8_t { Plain, Made, Triangles };
  // What a command draws this frame: the texture it draws from, and the screen rectangle it may touch.
  struct Prepared {
    const CachedTexture* texture = nullptr;  // what is drawn (a composed nine-slice, a turned texture)
    const CachedTexture* source = nullptr;   // Triangles: the image the triangles sample
    std::uint64_t textureId = 0;
    SDL_Rect bounds{0, 0, 0, 0};  // game-area pixels from the top-left; empty when nothing is drawn
    SDL_Rect dst{0, 0, 0, 0};     // Made: where the made texture goes
    float angle = 0;              // Plain: the turn drawn (a multiple of 90 degrees)
    Way way = Way::Plain;
    bool clipSafe = false;  // a straight copy: any clip keeps exactly the pixels a full draw makes
  };
  void Prepare();
  Prepared PrepareOne(const engine::DrawCommand& c);
  void PrepareSprite(const engine::DrawCommand& c, Prepared& p);
  // The nine-slice composed at its drawn size, or nullptr; with dst, composed in place for a copy there.
  const CachedTexture* Sliced(const engine::DrawCommand& c, const CachedTexture& image, SDL_Rect* dst);
  // The sprite turned to a quantised angle, and where it goes on screen; nullptr when it cannot be made.
  const CachedTexture* Turned(const engine::DrawCommand& c, const CachedTexture& image, float angle,
                              SDL_Rect& dst);
  // Draws triangles of a texture into a new transparent texture of the size.
  SDL_Texture* Compose(int width, int height, SDL_Texture* source, const std::vector<SDL_Vertex>& vertices,
                       const std::vector<int>& indices);
  void Render();
  void RenderWhole();
  // The rectangles to draw again, or nothing when the whole frame must be drawn.
  std::optional<std::vector<SDL_Rect>> Changes();
  void DrawCommands(const SDL_Rect* within);
  void DrawOne(const engine::DrawCommand& c, const Prepared& p);
  void DrawTriangles(const engine::DrawCommand& c, const CachedTexture& tex);
  void DrawPlain(const engine::DrawCommand& c, const CachedTexture& tex, const FillClip& clip, float angle);
  void DrawMade(const engine::DrawCommand& c, const Prepared& p);
  void DrawRect(const engine::DrawCommand& c);
  void DrawText(const engine::DrawCommand& c);
  void Present();

  SDL_Renderer* renderer_;
  std::function<ScreenArea()> areaOf_;
  ScreenArea area_;
  TextureCache textures_;
  TextRenderer text_;
  engine::Color clear_;
  std::vector<engine::DrawCommand> frame_;  // this frame's commands, drawn on demand
  std::vector<Prepared> prepared_;          // beside frame_
  bool rendered_ = false;
  bool drewSomething_ = false;
  bool drewWhole_ = false;
  // What is on screen: its commands and what they drew, the versions of their run-time pixels, colour
  // and area.
  std::vector<engine::DrawCommand> shownCommands_;
  std::vector<Prepared> shownPrepared_;
  std::vector<std::uint64_t> shownVersions_;
  engine::Color shownClear_;
  ScreenArea shownArea_;
  bool invalid_ = true;
  bool partialCapable_ = false;  // the renderer keeps its picture between frames
  bool partialAllowed_ = true;
  std::vector<SDL_Rect> dirty_;
  std::vector<SDL_Rect> lastDirty_;
  std::uint64_t presented_ = 0;
  std::uint64_t whole_ = 0;
  bool captureNext_ = false;
  std::optional<engine::RgbImage> shown_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace sdl
