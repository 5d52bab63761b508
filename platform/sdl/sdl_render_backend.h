#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/render_backend.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/frame_changes.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/turn_image.h"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace sdl {

// Draws the engine's frame with SDL's 2D renderer into the letterboxed 9:16 area of the window: sprites
// (tint, rotation, mirroring, nine-slice, fill amount, "_Hue"/"_Sat"), solid rectangles and text lines.
//
// Every drawing is cut to the screen before a texture or a vertex is made for it, so no drawing costs more
// than a full-screen one, whatever its numbers; one with a number that is not finite draws nothing.
//
// With SDL's software renderer the picture stays in the window's surface from frame to frame, so only what
// changed is drawn again (frame_changes.h decides what): the rectangles that changed are cleared and
// everything overlapping them is drawn again in order under a clip, and only those rectangles are
// presented. Nothing is cleared under an opaque image copied at its own size (a wallpaper), whether a
// frame is drawn whole or in part: drawing starts at the last one that covers a rectangle, and around the
// first one drawn into it only the strips it leaves are cleared. The result is the picture a full redraw
// gives. The whole frame is drawn on the first frame, after a resize or a scene load, when the clear colour
// changes and when drawing it whole is cheaper; other renderers always draw the whole frame. A frame whose
// commands equal those on screen is found out as they arrive and costs no more than that comparison: nothing
// is prepared, drawn or presented. While the picture holds (ShowsLastFrame), the engine leaves such frames
// out before building their commands. A drawing equal to the one at its place on screen, or moved, turned
// or resized within the same textures, is drawn from what was prepared for it there; one that changed
// without changing a pixel (the same texture copied to the same whole pixels) is not drawn again.
//
// There too, the straight copies (an image upright at its own size, untinted, mirrored where it blends) and
// the clears are made into the window's surface by the backend itself (pixel_copy.h), with the pixels SDL
// would write; the texture cache keeps every texture's pixels on the CPU for them.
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
  // True where the renderer keeps its picture, nothing asked for a new drawing (Invalidate, a capture of
  // the next frame shown), the area is the one drawn and every sprite on screen is drawn as it stays.
  bool ShowsLastFrame() const override;
  void KeepFrame() override;
  // Draws only what changed where the renderer keeps its picture (on by default there), and draws a
  // drawing equal to the one at its place on screen as it was prepared there; off, every frame is
  // prepared afresh and drawn whole.
  void SetPartialRedraw(bool on) { partialAllowed_ = on; }
  // Makes straight copies of images into the window's surface here rather than through SDL's queue, with
  // the same pixels (on by default where the renderer draws into a window surface that takes them).
  void SetPixelCopies(bool on);
  // The rectangles (game-area pixels from the top-left) drawn again in the last frame shown; empty after a
  // whole frame.
  const std::vector<SDL_Rect>& lastDirty() const { return lastDirty_; }
  // Frames shown by drawing the whole frame.
  std::uint64_t framesDrawnWhole() const { return whole_; }
  // Frames drawn and presented so far.
  std::uint64_t framesPresented() const { return presented_; }
  // Frames found equal to the one on screen before anything was prepared for them, the engine's kept frames
  // included.
  std::uint64_t framesUnchanged() const { return unchangedFrames_; }
  // Frames the engine left out as equal to the one on screen (KeepFrame).
  std::uint64_t framesKept() const { return keptFrames_; }
  // Straight copies made by the backend itself (SetPixelCopies) so far.
  std::uint64_t pixelCopies() const { return pixelCopyCount_; }
  // The commands of the frame on screen.
  const std::vector<engine::DrawCommand>& shownCommands() const { return shownCommands_; }

  // The game's area of the last frame, in output pixels.
  const ScreenArea& area() const { return area_; }
  TextureCache& textures() { return textures_; }
  TextRenderer& text() { return text_; }

 private:
  // How a sprite is drawn: a copy (upright or a quarter turn), a copy of a texture made beforehand for
  // this drawing (turned, or a nine-slice composed in place), or triangles cut to the screen (radial
  // fills, turned linear fills, nine-slices that could not be composed, drawings larger than the screen).
  enum class Way : std::uint8_t { Plain, Made, Triangles };
  // What a command draws this frame, beside its footprint.
  struct Prepared {
    const CachedTexture* texture = nullptr;  // what is drawn (a composed nine-slice, a turned texture)
    const CachedTexture* source = nullptr;   // Triangles: the image the triangles sample
    SDL_Rect dst{0, 0, 0, 0};                // Made: where the made texture goes
    float angle = 0;                         // Plain: the turn drawn (a multiple of 90 degrees)
    Way way = Way::Plain;
    std::size_t firstRun = 0;  // Text: where its lines' runs start in runs_, one a line
    std::size_t runCount = 0;
  };
  // After the loop's sleep the window's pixels have left the cache. The rectangles drawn in the last frame
  // are mostly drawn again (a fairy moves a pixel or two a frame): their lines are asked for, to be written,
  // while the engine builds the frame.
  void FetchLastChanged();
  void Prepare();
  // Counts the textures and text lines of a prepared drawing as drawn in this frame by their caches, but for
  // the textures that `kept` (what is drawn in its place now) draws too: those stay on screen.
  void CountDrawn(const Prepared& p, const std::vector<const TextRun*>& runs, const Prepared* kept = nullptr);
  void PrepareOne(const engine::DrawCommand& c, Prepared& p, Footprint& f);
  void PrepareSprite(const engine::DrawCommand& c, bool oversized, Prepared& p, Footprint& f);
  // True when a sprite whose box reaches (x0, y0)-(x1, y1) is cut to the screen as triangles.
  bool Oversized(const engine::DrawCommand& c, double x0, double y0, double x1, double y1) const;
  // Prepares command i from the one at its place on screen when it only moved, turned (within the step of
  // its turned texture, or to another step, upright or a quarter turn) or changed its size within the same
  // whole pixels: from the same image, at its new place; false when it must be prepared afresh.
  bool PrepareMoved(std::size_t i);
  // The longest side a drawing may have to be drawn by a copy or from a texture made for it; longer ones
  // are cut to the screen as triangles.
  int MaxDrawnSide() const;
  // The nine-slice composed at its drawn size, or nullptr; with dst, composed in place for a copy there.
  const CachedTexture* Sliced(const engine::DrawCommand& c, const CachedTexture& image, SDL_Rect* dst);
  // The sprite turned to a quantised angle, and where it goes on screen; nullptr when it cannot be made.
  const CachedTexture* Turned(const engine::DrawCommand& c, const CachedTexture& image, float angle,
                              SDL_Rect& dst);
  // The pixels of a texture made ready to turn, read back once and kept for a while; nullptr when they
  // cannot be read.
  const TurnSource* TurnSourceOf(const CachedTexture& image);
  // Draws triangles of a texture into a new transparent texture of the size.
  SDL_Texture* Compose(int width, int height, SDL_Texture* source, const std::vector<SDL_Vertex>& vertices,
                       const std::vector<int>& indices);
  // True when the frame's commands equal those on screen and nothing else asks for drawing.
  bool Unchanged() const;
  void Render();
  void RenderWhole();
  // True when command i is an opaque straight copy whose pixels cover all of r (game-area pixels).
  bool Covers(std::size_t i, const SDL_Rect& r) const;
  // The last command of the frame that covers r, where the picture is kept between frames (the reference
  // drawing, with partial redraw off, always clears); nothing drawn before it is seen there.
  std::optional<std::size_t> LastCover(const SDL_Rect& r) const;
  // Draws the commands from `from` on, within a rectangle or on the whole area.
  void DrawCommands(const SDL_Rect* within, std::size_t from = 0);
  void DrawOne(const engine::DrawCommand& c, const Prepared& p);
  void DrawWith(const engine::DrawCommand& c, const Prepared& p);
  // Makes what SDL has queued before a copy or a fill of the backend's own.
  void FlushSdl();
  void DrawTriangles(const engine::DrawCommand& c, const CachedTexture& tex);
  // Adds a convex polygon, cut to the screen, to the triangles drawn next.
  void AddPolygon(std::vector<ScreenPoint>& polygon, SDL_Color color, bool textured);
  // Where a plain copy of the part clip of tex lands; false when it draws nothing.
  struct PlainCopy {
    SDL_Rect src{0, 0, 0, 0};
    SDL_FRect dst{0, 0, 0, 0};
    SDL_FPoint centre{0, 0};  // the pivot, from dst's top-left
    bool straight = false;    // whole pixels at the texture's own size
  };
  bool PlainPlacement(const engine::DrawCommand& c, const CachedTexture& tex, const FillClip& clip,
                      float angle, PlainCopy& copy) const;
  void DrawPlain(const engine::DrawCommand& c, const CachedTexture& tex, const FillClip& clip, float angle);
  void DrawMade(const engine::DrawCommand& c, const Prepared& p);
  // Copies src of the texture's kept pixels with its top-left at (x, y) of the game's area, within this
  // drawing's clip, mirrored as asked (pixel_copy.h); false when it is left to SDL (no pixels kept, no
  // surface taking them).
  bool CopyPixelsOf(const CachedTexture& tex, const SDL_Rect& src, int x, int y, bool blend, int mirror = 0);
  void DrawRect(const engine::DrawCommand& c);
  void DrawText(const engine::DrawCommand& c, const Prepared& p);
  // True when prepared command i, changed, draws the very pixels the one at its place on screen drew: the
  // same texture copied to the same whole pixels, in the same colour and clip.
  bool DrawsAsShown(std::size_t i) const;
  // The part of the game's area prepared command i replaces whole, whatever was drawn there before (an
  // opaque image copied upright at its own size); empty when it blends or may leave pixels alone.
  SDL_Rect Overwritten(std::size_t i) const;
  // What of r the first command drawn into it replaces whole, where the picture is kept between frames.
  SDL_Rect FirstOverwrite(const SDL_Rect& r) const;
  // Fills the rectangle with the clear colour, but for the part kept.
  void ClearAround(const SDL_Rect& r, const SDL_Rect& kept);
  void Present();

  SDL_Renderer* renderer_;
  std::function<ScreenArea()> areaOf_;
  ScreenArea area_;
  TextureCache textures_;
  TextRenderer text_;
  engine::Color clear_;
  // This frame's commands (the first count_ of frame_), beside what they draw. frame_ keeps the list of the
  // frame before the one on screen, so that a command equal to the one at its place on screen (same_) is
  // copied only where that list held another one there.
  std::vector<engine::DrawCommand> frame_;
  std::size_t count_ = 0;
  // same_[i]: command i equals the one at its place on screen (for the commands not yet drawn this frame:
  // frame_[i] does).
  std::vector<char> same_;
  // drawsAsShown_[i]: command i draws what is on screen at its place (equal, or changed without changing a
  // pixel).
  std::vector<char> drawsAsShown_;
  std::vector<Prepared> prepared_;
  std::vector<Footprint> footprints_;
  std::vector<const TextRun*> runs_;  // this frame's text lines, as prepared
  bool differs_ = false;
  bool settled_ = true;  // every sprite drawn from the texture it keeps while its drawing holds
  bool rendered_ = false;
  bool drewSomething_ = false;
  bool drewWhole_ = false;
  bool unchanged_ = false;
  // What is on screen: its commands and what they drew, colour and area.
  std::vector<engine::DrawCommand> shownCommands_;
  std::vector<Prepared> shownPrepared_;
  std::vector<Footprint> shownFootprints_;
  std::vector<const TextRun*> shownRuns_;
  bool shownSettled_ = false;
  engine::Color shownClear_;
  ScreenArea shownArea_;
  bool invalid_ = true;
  bool partialCapable_ = false;  // the renderer keeps its picture between frames
  bool partialAllowed_ = true;
  bool pixelCopies_ = false;
  std::uint64_t pixelCopyCount_ = 0;
  SDL_Surface* target_ = nullptr;  // the window's surface this frame's straight copies go to, or nullptr
  bool sdlQueued_ = true;          // SDL may hold drawings not yet made
  SDL_Rect clip_{0, 0, 0, 0};      // the clip of the drawing being drawn, in game-area pixels
  std::vector<SDL_Rect> lastDirty_;
  std::uint64_t presented_ = 0;
  std::uint64_t whole_ = 0;
  std::uint64_t unchangedFrames_ = 0;
  std::uint64_t keptFrames_ = 0;
  bool captureNext_ = false;
  std::optional<engine::RgbImage> shown_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<ScreenPoint> polygon_;
  std::unordered_map<std::uint64_t, TurnSource> turnSources_;  // by texture id
  std::size_t turnSourceBytes_ = 0;
};

}  // namespace sdl
