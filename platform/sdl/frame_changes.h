#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/render_backend.h"

#include <SDL_rect.h>

// Deciding what of a frame must be drawn again where the renderer keeps the last frame's picture: the
// frame's commands are matched with those on screen, and the rectangles that unmatched ones cover (before
// and after) are what changed. Drawing them is the renderer's business (sdl_render_backend.cpp).
namespace sdl {

// What one command puts on the screen, as far as deciding what changed needs to know.
struct Footprint {
  std::uint64_t textureId = 0;  // the texture drawn from (0 for none)
  std::uint64_t version = 0;    // the version of the run-time pixels drawn (0 for none)
  SDL_Rect bounds{0, 0, 0,
                  0};     // game-area pixels from the top-left it may touch; empty when it draws nothing
  bool clipSafe = false;  // any clip keeps exactly the pixels a whole draw makes (a straight copy)
};

// The run-time pixels a command draws, or nullptr.
const engine::Texture* RuntimePixels(const engine::DrawCommand& c);
// The version of the run-time pixels a command draws (0 when it draws none).
std::uint64_t PixelsVersion(const engine::DrawCommand& c);

// Most rectangles a frame is drawn again in.
constexpr std::size_t kMaxChangedRects = 12;

// The rectangles of the screen to draw again so that it shows `next` where it showed `shown`, or nothing
// when drawing the whole frame costs less. Both lists hold one footprint per command. Rectangles are
// joined where one pass is cheaper than two; a drawing that a clip could change is inside one rectangle
// whole or not at all, so that it lands on the pixels a whole draw gives it. Where the caller has compared
// the commands at the same places already, sameAtPlace[i] tells whether next[i] has the look and run-time
// pixels of shown[i], and they are not compared again.
std::optional<std::vector<SDL_Rect>> ChangedRects(const std::vector<engine::DrawCommand>& shown,
                                                  const std::vector<Footprint>& shownFootprints,
                                                  const std::vector<engine::DrawCommand>& next,
                                                  const std::vector<Footprint>& nextFootprints,
                                                  const SDL_Rect& screen,
                                                  const std::vector<char>* sameAtPlace = nullptr);

// What drawing the rectangles costs (in pixels written, with a fixed charge per drawing), against the
// whole frame; a partial frame is drawn only while it is the cheaper.
long long PartialCost(const std::vector<SDL_Rect>& rects, const std::vector<Footprint>& footprints);
long long WholeCost(const std::vector<Footprint>& footprints, const SDL_Rect& screen);

}  // namespace sdl
