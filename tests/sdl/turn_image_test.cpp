// Turning an image on the CPU, without a window: bilinear inside, a soft edge, nothing outside.
#include "platform/sdl/turn_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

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

// The turned textures on screen are these pixels: a faster turn must make exactly the same ones.
TEST(PlaceImage, MakesTheSamePixelsAsEver) {
  // A pattern with clear, opaque and half-covered pixels, placed turned, scaled, mirrored and cut by the
  // new image's edges.
  sdl::ArgbImage source{23, 17, {}};
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 23; ++x) {
      const int k = (x * 7 + y * 5) % 19;
      const std::uint32_t a = k < 4 ? 0 : k < 11 ? 255 : static_cast<std::uint32_t>(k * 23 % 255);
      source.pixels.push_back(a << 24 | static_cast<std::uint32_t>(x * 11 % 256) << 16 |
                              static_cast<std::uint32_t>(y * 15 % 256) << 8 |
                              static_cast<std::uint32_t>((x ^ y) * 9 % 256));
    }
  }
  struct Placed {
    double turn, scale;
    bool mirrored;
    int width, height;
  };
  const Placed placements[] = {{0.5, 1, false, 30, 26},    {17.5, 1, false, 32, 30},
                               {-44, 1.3, false, 40, 40},  {90.5, 0.7, true, 20, 22},
                               {133, 2.2, false, 50, 48},  {271.5, 1, true, 12, 40},
                               {7.25, 0.45, false, 13, 9}, {200.5, 1.9, true, 47, 45}};
  std::uint64_t hash = 1469598103934665603ull;
  for (const Placed& p : placements) {
    const double a = p.turn * M_PI / 180, c = std::cos(a) * p.scale, s = std::sin(a) * p.scale;
    const double w = p.mirrored ? -23 : 23, cx = p.width / 2.0, cy = p.height / 2.0;
    const sdl::ArgbImage out = sdl::PlaceImage(
        source,
        {cx - (c * w / 2 + s * 17 / 2), cy - (-s * w / 2 + c * 17 / 2), c * w, -s * w, s * 17, c * 17},
        p.width, p.height);
    for (std::uint32_t px : out.pixels)
      hash = (hash ^ px) * 1099511628211ull;
  }
  EXPECT_EQ(hash, 0x85b956046bf3ea7cull);
}

}  // namespace
