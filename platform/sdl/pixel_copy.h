#pragma once

#include <cstdint>

#include <SDL_rect.h>

struct SDL_Surface;

// Straight copies of an image's pixels onto the window's surface, done by the backend itself where SDL's
// software renderer would blit them: the same pixels SDL's own blitter writes (32-bit ARGB onto 32-bit
// XRGB, blended by each pixel's alpha, or replacing), several pixels at a time and without the per-copy
// work of the renderer's queue.
namespace sdl {

// An image's pixels on the CPU: ARGB in the window's order, rows of `pitch` pixels from the top.
struct PixelsView {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0, height = 0;
};

// True when copies onto the surface can be made here (32-bit XRGB) and give what SDL's blitter gives
// on this machine.
bool TakesPixelCopies(const SDL_Surface& surface);

// Mirrorings of a copy: left to right, top to bottom.
constexpr int kMirrorX = 1, kMirrorY = 2;

// Copies the part `src` of the image with its top-left at (x, y) of the surface, within `clip` (surface
// pixels), as SDL_BlitSurface does: cut to the image, the clip and the surface. Blended by each pixel's
// alpha, or, for an opaque image drawn without blending, replacing what is there. Mirrored, the part lands
// where it would unmirrored, turned over within itself (as SDL's software renderer copies an image flipped
// at its own size).
void CopyPixels(const PixelsView& image, SDL_Rect src, SDL_Surface& surface, int x, int y,
                const SDL_Rect& clip, bool blend, int mirror = 0);

// Fills the rectangle (surface pixels) of a surface that takes copies, within `clip` and the surface, with
// a value in the surface's own format, as SDL_FillRect does.
void FillPixels(SDL_Surface& surface, const SDL_Rect& r, const SDL_Rect& clip, std::uint32_t value);

// Asks for the cache lines of the rectangle (surface pixels) of a surface that takes copies, to be
// written soon: they arrive while other work goes on. Touches nothing.
void FetchToWrite(const SDL_Surface& surface, const SDL_Rect& r);

}  // namespace sdl
