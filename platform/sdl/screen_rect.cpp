#include "platform/sdl/screen_rect.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace sdl::rect {

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return !Empty(a) && !Empty(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
}

long long Waste(const SDL_Rect& a, const SDL_Rect& b) {
  return Area(Union(a, b)) - Area(a) - Area(b) + Area(Intersection(a, b));
}

SDL_Rect PixelBox(double x0, double y0, double x1, double y1, const SDL_Rect& within) {
  // Written so that NaN fails every test: only a box with real, ordered corners goes on.
  if (!(x0 < x1) || !(y0 < y1) || Empty(within)) return {0, 0, 0, 0};
  const double left = within.x, top = within.y;
  const double right = left + within.w, bottom = top + within.h;
  if (!(x1 > left) || !(x0 < right) || !(y1 > top) || !(y0 < bottom)) return {0, 0, 0, 0};
  const int ix0 = static_cast<int>(std::floor(std::max(x0, left)));
  const int iy0 = static_cast<int>(std::floor(std::max(y0, top)));
  const int ix1 = static_cast<int>(std::ceil(std::min(x1, right)));
  const int iy1 = static_cast<int>(std::ceil(std::min(y1, bottom)));
  return Intersection({ix0, iy0, ix1 - ix0, iy1 - iy0}, within);
}

namespace {

// Two rectangles are drawn as one when that costs little more than drawing them apart.
bool WorthJoining(const SDL_Rect& a, const SDL_Rect& b) {
  return Waste(a, b) <= std::max<long long>(4096, (Area(a) + Area(b)) / 4);
}

// Joins kept[i] with every other kept rectangle worth joining, until none is; true when any was.
bool Settle(std::vector<SDL_Rect>& kept, std::size_t i) {
  bool any = false;
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t j = 0; j < kept.size(); ++j) {
      if (j == i || !WorthJoining(kept[i], kept[j])) continue;
      kept[i] = Union(kept[i], kept[j]);
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(j));
      if (j < i) --i;
      joined = any = true;
      break;
    }
  }
  return any;
}

// Joins the two kept rectangles whose union wastes least.
void JoinCheapest(std::vector<SDL_Rect>& kept) {
  std::size_t bi = 0, bj = 1;
  long long best = -1;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    for (std::size_t j = i + 1; j < kept.size(); ++j) {
      const long long w = Waste(kept[i], kept[j]);
      if (best < 0 || w < best) best = w, bi = i, bj = j;
    }
  }
  kept[bi] = Union(kept[bi], kept[bj]);
  kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(bj));
}

}  // namespace

void Merge(std::vector<SDL_Rect>& rects, std::size_t maxCount) {
  maxCount = std::max<std::size_t>(maxCount, 1);
  // The largest first, so that the small pieces of a drawing (a fairy's eyes and feet) join the drawing
  // they lie in or beside, not a piece of a neighbour that happened to come before.
  // (Equal areas in the order of their places, so that no buffer is needed to keep the order they came in.)
  std::sort(rects.begin(), rects.end(), [](const SDL_Rect& a, const SDL_Rect& b) {
    const long long areaA = Area(a), areaB = Area(b);
    if (areaA != areaB) return areaA > areaB;
    return std::tie(a.y, a.x, a.h, a.w) < std::tie(b.y, b.x, b.h, b.w);
  });
  std::vector<SDL_Rect> kept;
  kept.reserve(maxCount + 1);
  for (const SDL_Rect& r : rects) {
    if (Empty(r)) continue;
    kept.push_back(r);
    Settle(kept, kept.size() - 1);
    if (kept.size() > maxCount) JoinCheapest(kept);
  }
  // A join may have made a rectangle worth joining with one kept earlier.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < kept.size() && !joined; ++i)
      joined = Settle(kept, i);
  }
  rects.swap(kept);
}

}  // namespace sdl::rect
