#include "platform/sdl/recolor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

using Pixel = std::array<std::uint8_t, 4>;

Pixel Apply(Pixel p, float hue, float sat) {
  sdl::Recolor(p.data(), 1, 1, 4, sdl::HueSaturationMatrix(hue, sat));
  return p;
}

TEST(Recolor, NeutralValuesGiveTheIdentity) {
  EXPECT_TRUE(sdl::IsNeutralRecolor(0, 1));
  EXPECT_TRUE(sdl::IsNeutralRecolor(360, 1));
  EXPECT_FALSE(sdl::IsNeutralRecolor(30, 1));
  EXPECT_FALSE(sdl::IsNeutralRecolor(0, 0.5f));
  const sdl::RecolorMatrix m = sdl::HueSaturationMatrix(0, 1);
  const sdl::RecolorMatrix identity{4096, 0, 0, 0, 4096, 0, 0, 0, 4096};
  EXPECT_EQ(m, identity);
  EXPECT_EQ(Apply({200, 100, 50, 255}, 0, 1), (Pixel{200, 100, 50, 255}));
}

TEST(Recolor, HueRotatesPrimariesAndKeepsGrey) {
  // A third of a turn takes red towards green and green towards blue.
  const Pixel red = Apply({255, 0, 0, 255}, 120, 1);
  EXPECT_GT(red[1], red[0]);
  EXPECT_GT(red[1], red[2]);
  const Pixel green = Apply({0, 255, 0, 255}, 120, 1);
  EXPECT_GT(green[2], green[0]);
  EXPECT_GT(green[2], green[1]);
  // The grey axis does not move, whatever the hue.
  for (float hue : {45.f, 120.f, 180.f, 300.f}) {
    const Pixel grey = Apply({128, 128, 128, 255}, hue, 1);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(grey[c], 128, 1) << "hue " << hue;
  }
}

TEST(Recolor, SaturationZeroIsGreyOfTheSameLuminance) {
  const Pixel p = Apply({200, 100, 50, 255}, 0, 0);
  const int luma = static_cast<int>(0.213 * 200 + 0.715 * 100 + 0.072 * 50 + 0.5);
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(p[c], luma, 1);
}

TEST(Recolor, ClampsInsteadOfWrappingAndKeepsAlpha) {
  // Oversaturating yellow pushes red and green past 255 and blue below 0.
  const Pixel p = Apply({250, 240, 10, 77}, 0, 3);
  EXPECT_EQ(p[0], 255);
  EXPECT_GT(p[1], 200);
  EXPECT_EQ(p[2], 0);
  EXPECT_EQ(p[3], 77);
}

TEST(Recolor, HonoursThePitchOfPaddedRows) {
  // Two rows of one pixel, 8 bytes apart; the padding stays untouched.
  std::array<std::uint8_t, 16> rows{255, 0, 0, 255, 9, 9, 9, 9, 255, 0, 0, 255, 9, 9, 9, 9};
  sdl::Recolor(rows.data(), 1, 2, 8, sdl::HueSaturationMatrix(120, 1));
  EXPECT_GT(rows[1], rows[0]);
  EXPECT_GT(rows[9], rows[8]);
  EXPECT_EQ(rows[4], 9);
  EXPECT_EQ(rows[12], 9);
}

}  // namespace
