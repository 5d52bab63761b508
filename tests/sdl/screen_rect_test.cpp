// The rectangle arithmetic of drawing only what changed, without a window.
#include "platform/sdl/screen_rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace sdl::rect;

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(ScreenRect, EmptyUnionIntersectionAndWaste) {
  const SDL_Rect a{0, 0, 10, 10}, b{5, 5, 10, 10}, far{100, 100, 4, 4}, none{3, 3, 0, 7};
  EXPECT_TRUE(Empty(none));
  EXPECT_TRUE(Empty(SDL_Rect{0, 0, 5, -1}));
  EXPECT_EQ(Area(none), 0);
  EXPECT_TRUE(Same(Union(a, b), {0, 0, 15, 15}));
  EXPECT_TRUE(Same(Union(a, none), a));  // an empty rectangle adds nothing, wherever it is
  EXPECT_TRUE(Same(Union(none, far), far));
  EXPECT_TRUE(Same(Intersection(a, b), {5, 5, 5, 5}));
  EXPECT_TRUE(Empty(Intersection(a, far)));
  EXPECT_TRUE(Overlap(a, b));
  EXPECT_FALSE(Overlap(a, SDL_Rect{10, 0, 5, 5}));  // touching edges share no pixel
  EXPECT_FALSE(Overlap(a, none));
  EXPECT_TRUE(Contains(Union(a, b), b));
  EXPECT_FALSE(Contains(a, b));
  EXPECT_EQ(Waste(a, b), 15 * 15 - 100 - 100 + 25);
  EXPECT_EQ(Waste(a, a), 0);
}

TEST(ScreenRect, PixelBoxRoundsOutwardAndRefusesWhatIsNotARealBox) {
  const SDL_Rect screen{0, 0, 540, 960};
  EXPECT_TRUE(Same(PixelBox(10.2, 20.7, 30.1, 40.0, screen), {10, 20, 21, 20}));
  EXPECT_TRUE(Same(PixelBox(-1e30, -5, 1e30, 5, screen), {0, 0, 540, 5}));
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  struct Case {
    double x0, y0, x1, y1;
  };
  for (const Case& c : {Case{nan, 0, 10, 10}, Case{0, nan, 10, 10}, Case{0, 0, nan, 10}, Case{0, 0, 10, nan},
                        Case{10, 0, 0, 10}, Case{0, 0, 0, 10}, Case{600, 0, 700, 10}, Case{-20, -20, -1, -1},
                        Case{inf, 0, inf, 10}}) {
    EXPECT_TRUE(Empty(PixelBox(c.x0, c.y0, c.x1, c.y1, screen))) << c.x0 << " " << c.y0 << " " << c.x1;
  }
  EXPECT_TRUE(Same(PixelBox(-inf, -inf, inf, inf, screen), screen));
  EXPECT_TRUE(Empty(PixelBox(0, 0, 10, 10, SDL_Rect{0, 0, 0, 0})));
}

// Every pixel of the rectangles before a merge is in one after it, and there are at most as many as asked.
void ExpectCovered(const std::vector<SDL_Rect>& before, const std::vector<SDL_Rect>& after) {
  for (const SDL_Rect& r : before) {
    for (int y = r.y; y < r.y + r.h; y += 3) {
      for (int x = r.x; x < r.x + r.w; x += 3) {
        bool in = false;
        for (const SDL_Rect& m : after)
          in = in || (x >= m.x && x < m.x + m.w && y >= m.y && y < m.y + m.h);
        ASSERT_TRUE(in) << "pixel " << x << ", " << y << " lost";
      }
    }
  }
}

TEST(ScreenRect, MergeJoinsNeighboursKeepsDistantOnesApartAndCapsTheCount) {
  std::vector<SDL_Rect> rects{{0, 0, 40, 40}, {42, 0, 40, 40}, {400, 800, 30, 30}, {0, 0, 0, 0}};
  const auto before = rects;
  Merge(rects, 12);
  ASSERT_EQ(rects.size(), 2u);  // the two neighbours as one, the far one alone, the empty one gone
  ExpectCovered(before, rects);
  EXPECT_TRUE(Same(rects[0], {0, 0, 82, 40}));

  std::mt19937 random(3);
  std::uniform_int_distribution<int> at(0, 1000), side(1, 30);
  std::vector<SDL_Rect> many;
  for (int i = 0; i < 400; ++i)
    many.push_back({at(random), at(random), side(random), side(random)});
  const auto all = many;
  Merge(many, 12);
  EXPECT_LE(many.size(), 12u);
  ExpectCovered(all, many);
  // Nothing left is worth joining: each pair would draw many pixels neither needs.
  for (std::size_t i = 0; i < many.size(); ++i)
    for (std::size_t j = i + 1; j < many.size(); ++j)
      EXPECT_GT(Waste(many[i], many[j]), std::max<long long>(4096, (Area(many[i]) + Area(many[j])) / 4));
}

TEST(ScreenRect, MergeJoinsSmallPiecesToTheDrawingTheyBelongToWhateverTheirOrder) {
  // Two fairies side by side: their feet and eyes changed first in drawing order, their bodies last. Joined
  // in that order, the two feet would make one strip across both; each piece belongs with its own body.
  const SDL_Rect bodyA{80, 340, 50, 50}, bodyB{250, 340, 50, 50};
  std::vector<SDL_Rect> rects{
      {85, 388, 16, 14}, {255, 388, 16, 14}, {95, 350, 10, 10}, {265, 350, 10, 10}, bodyA, bodyB};
  const auto before = rects;
  Merge(rects, 12);
  ExpectCovered(before, rects);
  ASSERT_EQ(rects.size(), 2u);
  for (const SDL_Rect& r : rects) {
    EXPECT_TRUE(Contains(Union(bodyA, {85, 388, 16, 14}), r) || Contains(Union(bodyB, {255, 388, 16, 14}), r))
        << r.x << ", " << r.y << " " << r.w << " x " << r.h;
  }
}

}  // namespace
