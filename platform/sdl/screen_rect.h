#pragma once

#include <cstddef>
#include <vector>

#include <SDL_rect.h>

// Arithmetic of the screen's pixel rectangles (from the top-left, y down) that the desktop renderer
// redraws: empty, union, overlap, a float box rounded to pixels, and the merge of changed rectangles.
namespace sdl::rect {

inline bool Empty(const SDL_Rect& r) {
  return r.w <= 0 || r.h <= 0;
}

// Pixels covered, 0 when empty.
inline long long Area(const SDL_Rect& r) {
  return Empty(r) ? 0 : static_cast<long long>(r.w) * r.h;
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b);
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner);
// The smallest rectangle around both (an empty one adds nothing).
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b);
// The pixels both cover, {0, 0, 0, 0} when none.
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b);
// Pixels the union of the two covers that neither needed.
long long Waste(const SDL_Rect& a, const SDL_Rect& b);

// The pixels a box of real coordinates touches (rounded outward), inside `within`. Any box that is not
// finite, inverted or outside gives an empty rectangle; no size or position can overflow.
SDL_Rect PixelBox(double x0, double y0, double x1, double y1, const SDL_Rect& within);

// Joins rectangles where one pass is cheaper than two, and leaves at most maxCount. The largest are
// placed first; after sorting, its time grows linearly with the number of rectangles: each joins one of
// at most maxCount kept so far.
void Merge(std::vector<SDL_Rect>& rects, std::size_t maxCount);

}  // namespace sdl::rect
