#include "platform/sdl/frame_changes.h"

#include "platform/sdl/screen_rect.h"

namespace sdl {
namespace {

// How far ahead a command that moved in the order is looked for.
constexpr std::size_t kLookAhead = 8;
// Pixels' worth of the fixed cost of one drawing (a state change, a texture set up, a queued copy).
constexpr long long kDrawCharge = 1024;

}  // namespace

const engine::Texture* RuntimePixels(const engine::DrawCommand& c) {
  if (c.sprite && c.sprite->texture) return c.sprite->texture.get();
  return c.texture.get();
}

std::uint64_t PixelsVersion(const engine::DrawCommand& c) {
  const engine::Texture* pixels = RuntimePixels(c);
  return pixels != nullptr ? pixels->version : 0;
}

long long PartialCost(const std::vector<SDL_Rect>& rects, const std::vector<Footprint>& footprints) {
  long long cost = 0;
  for (const SDL_Rect& r : rects) {
    cost += 2 * rect::Area(r);  // cleared and presented
    for (const Footprint& f : footprints) {
      if (rect::Overlap(f.bounds, r)) cost += kDrawCharge + rect::Area(rect::Intersection(f.bounds, r));
    }
  }
  return cost;
}

long long WholeCost(const std::vector<Footprint>& footprints, const SDL_Rect& screen) {
  long long cost = 2 * rect::Area(screen);
  for (const Footprint& f : footprints) {
    if (!rect::Empty(f.bounds)) cost += kDrawCharge + rect::Area(f.bounds);
  }
  return cost;
}

std::optional<std::vector<SDL_Rect>> ChangedRects(const std::vector<engine::DrawCommand>& shown,
                                                  const std::vector<Footprint>& shownFootprints,
                                                  const std::vector<engine::DrawCommand>& next,
                                                  const std::vector<Footprint>& nextFootprints,
                                                  const SDL_Rect& screen,
                                                  const std::vector<char>* sameAtPlace) {
  std::vector<SDL_Rect> dirty;
  // A change over the whole screen (the wallpaper moved) makes any partial frame cost at least the whole.
  bool everywhere = false;
  auto add = [&](const SDL_Rect& r) {
    if (rect::Empty(r)) return;
    dirty.push_back(r);
    everywhere = everywhere || rect::Contains(r, screen);
  };
  // Match the frame's commands with those on screen in order; what finds no partner changed.
  const std::size_t n = shown.size(), m = next.size();
  auto same = [&](std::size_t i, std::size_t j) {
    const Footprint& a = shownFootprints[i];
    const Footprint& b = nextFootprints[j];
    if (a.textureId != b.textureId || a.version != b.version) return false;
    return i == j && sameAtPlace != nullptr ? (*sameAtPlace)[i] != 0 : shown[i].look() == next[j].look();
  };
  // Where a drawing changed in place was and where it is overlap as it moves a little: one rectangle
  // around both.
  auto joinMoved = [&](std::size_t was, std::size_t is) {
    const SDL_Rect& a = shownFootprints[was].bounds;
    const SDL_Rect& b = nextFootprints[is].bounds;
    if (rect::Overlap(a, b)) {
      add(rect::Union(a, b));
    } else {
      add(a);
      add(b);
    }
  };
  std::size_t i = 0, j = 0;
  while (i < n && j < m) {
    if (same(i, j)) {
      ++i, ++j;
      continue;
    }
    // Drawings changed where they stand (an animation's parts) meet again a few places on: found along the
    // diagonal first, with a comparison each, before drawings come or go (two a step) are looked for.
    std::size_t run = 0;
    for (std::size_t d = 1; d <= kLookAhead && i + d < n && j + d < m && run == 0; ++d) {
      if (same(i + d, j + d)) run = d;
    }
    if (run > 0) {
      for (std::size_t k = 0; k < run; ++k)
        joinMoved(i + k, j + k);
      i += run, j += run;
      if (everywhere) return std::nullopt;
      continue;
    }
    std::size_t skipShown = 0, skipNew = 0;
    for (std::size_t k = 1; k <= kLookAhead && skipShown == 0 && skipNew == 0; ++k) {
      if (i + k < n && same(i + k, j))
        skipShown = k;
      else if (j + k < m && same(i, j + k))
        skipNew = k;
    }
    if (skipShown == 0 && skipNew == 0) {  // changed in place
      joinMoved(i++, j++);
      if (everywhere) return std::nullopt;
      continue;
    }
    for (; skipShown > 0; --skipShown)
      add(shownFootprints[i++].bounds);
    for (; skipNew > 0; --skipNew)
      add(nextFootprints[j++].bounds);
    if (everywhere) return std::nullopt;
  }
  for (; i < n; ++i)
    add(shownFootprints[i].bounds);
  for (; j < m; ++j)
    add(nextFootprints[j].bounds);
  if (everywhere) return std::nullopt;
  if (dirty.empty()) return dirty;
  rect::Merge(dirty, kMaxChangedRects);
  // A drawing that a clip could change (scaled, turned, cut into triangles) is drawn whole inside one
  // rectangle or not at all.
  for (bool grown = true; grown;) {
    grown = false;
    for (const Footprint& f : nextFootprints) {
      if (f.clipSafe || rect::Empty(f.bounds)) continue;
      for (SDL_Rect& r : dirty) {
        if (rect::Overlap(f.bounds, r) && !rect::Contains(r, f.bounds)) {
          r = rect::Union(r, f.bounds);
          grown = true;
        }
      }
    }
    if (grown) rect::Merge(dirty, kMaxChangedRects);
  }
  if (PartialCost(dirty, nextFootprints) >= WholeCost(nextFootprints, screen)) return std::nullopt;
  return dirty;
}

}  // namespace sdl
