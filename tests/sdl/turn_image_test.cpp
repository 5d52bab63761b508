// Turning an image on the CPU, without a window: bilinear inside, a soft edge, nothing outside.
#include "platform/sdl/turn_image.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PlaceImage, TurnsWithSoftEdgesAndKeepsTheImageInside) {
  // An opaque red 20 x 20 square turned 30 degrees about the centre of a 40 x 40 image.
  sdl::ArgbImage red{20, 20, std::vector<std::uint32_t>(400, 0xffff0000u)};
  const double a = 30 * M_PI / 180, c = std::cos(a), s = std::sin(a);
  // Corners of the square from its centre (20, 20), y down, turned counter-clockwise on the screen.
  auto at = [&](double x, double y) { return std::pair{20 + c * x + s * y, 20 - s * x + c * y}; };
  const auto [ox, oy] = at(-10, -10);
  const auto [rx, ry] = at(10, -10);
  const auto [dx, dy] = at(-10, 10);
  const sdl::ArgbImage out = sdl::PlaceImage(red, {ox, oy, rx - ox, ry - oy, dx - ox, dy - oy}, 40, 40);
  ASSERT_EQ(out.width, 40);
  ASSERT_EQ(out.pixels.size(), 1600u);
  int soft = 0, solid = 0;
  for (std::uint32_t p : out.pixels) {
    const std::uint32_t alpha = p >> 24;
    if (alpha == 255) ++solid;
    if (alpha > 0 && alpha < 255) {
      ++soft;
      EXPECT_EQ(p & 0xffffffu, 0xff0000u);  // an edge keeps the colour; only its coverage falls
    }
  }
  EXPECT_EQ(out.pixels[20 * 40 + 20], 0xffff0000u);  // the centre
  EXPECT_EQ(out.pixels[0], 0u);                      // a corner the square does not reach
  EXPECT_GT(soft, 40);                               // the whole outline is soft, not stepped
  EXPECT_NEAR(solid + soft / 2.0, 400, 40);          // and the square keeps its area
  // Nothing to sample from, or a flat placement: nothing made.
  EXPECT_TRUE(sdl::PlaceImage(sdl::ArgbImage{}, {}, 10, 10).pixels.empty());
  EXPECT_TRUE(sdl::PlaceImage(red, {0, 0, 1, 1, 2, 2}, 10, 10).pixels.empty());
  EXPECT_TRUE(sdl::PlaceImage(red, {}, 0, 10).pixels.empty());
}

}  // namespace
