#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/image_conversion.h"
#include "platform/sdl/png_writer.h"

namespace {

// A 70 x 40 picture with a different colour at every pixel.
engine::RgbImage Gradient(int w = 70, int h = 40) {
  engine::RgbImage img;
  img.width = w;
  img.height = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      img.pixels.push_back(static_cast<unsigned char>(x * 3));
      img.pixels.push_back(static_cast<unsigned char>(y * 5));
      img.pixels.push_back(static_cast<unsigned char>((x + y) & 0xFF));
    }
  }
  return img;
}

void ExpectSamePixels(const engine::Texture& t, const engine::RgbImage& img) {
  ASSERT_EQ(t.width, img.width);
  ASSERT_EQ(t.height, img.height);
  ASSERT_EQ(t.channels, 4);
  for (int i = 0; i < img.width * img.height; ++i) {
    for (int c = 0; c < 3; ++c)
      ASSERT_EQ(t.pixels[i * 4 + c], img.pixels[i * 3 + c]) << "pixel " << i << " channel " << c;
    ASSERT_EQ(t.pixels[i * 4 + 3], 255);
  }
}

TEST(PngCodec, DesktopAndPlainEncodingsDecodeToTheSamePixels) {
  const engine::RgbImage img = Gradient();
  std::string error;
  const std::string desktop = sdl::EncodePng(img, error);
  ASSERT_FALSE(desktop.empty()) << error;
  auto fromDesktop = sdl::DecodePng(desktop, error);
  ASSERT_NE(fromDesktop, nullptr) << error;
  ExpectSamePixels(*fromDesktop, img);

  // The headless encoder's stored blocks are read by the desktop's library as well, also past 65535 bytes.
  const engine::RgbImage big = Gradient(300, 100);
  auto fromPlain = sdl::DecodePng(engine::png::EncodePlain(big), error);
  ASSERT_NE(fromPlain, nullptr) << error;
  ExpectSamePixels(*fromPlain, big);
}

TEST(PngCodec, RefusesWhatIsNotOneWholePng) {
  std::string error;
  const std::string good = sdl::EncodePng(Gradient(), error);
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x40;
  std::string huge = engine::png::EncodePlain(Gradient(1, 1));
  huge.replace(16, 4, std::string("\x00\x01\x00\x00", 4));  // a changed size without its checksum
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "hello, not a picture"},
      {"truncated", good.substr(0, good.size() - 20)},
      {"header only", good.substr(0, 33)},
      {"one byte changed", flipped},
      {"damaged header", huge},
  };
  for (const auto& c : cases) {
    error.clear();
    EXPECT_EQ(sdl::DecodePng(c.bytes, error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    // The headless decoder refuses the same files.
    EXPECT_EQ(engine::ImageConversion::LoadImage(c.bytes), nullptr) << c.what;
  }
  EXPECT_NE(engine::ImageConversion::LoadImage(good), nullptr);
}

}  // namespace
