/*
 * Checks that pictures survive PNG encoding and decoding, that damaged files are refused with a
 * message, and that writing to disk leaves only the finished file. Small generated textures pass
 * through the library-backed codec and the plain one, and the decoded bytes are compared with the
 * source. Decoded pictures have four channels even when the source had three, which the comparison
 * helper allows for. The last test works in a temporary directory and reads its result back
 * through SDL_image.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include <SDL_image.h>

#include <filesystem>

#include "platform/engine/images.h"
#include "platform/sdl/png_codec.h"

namespace {

// A 70 x 40 picture with a different colour at every pixel.
engine::Texture Gradient(int w = 70, int h = 40) {
  engine::Texture img;
  img.width = w;
  img.height = h;
  img.channels = 3;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Colours are cut to eight bits: at 70 x 40 red and green stay below 256, but in the
      // 300-wide picture x = 100 gives 300, stored as 44.
      img.pixels.push_back(static_cast<unsigned char>(x * 3));
      img.pixels.push_back(static_cast<unsigned char>(y * 5));
      img.pixels.push_back(static_cast<unsigned char>((x + y) & 0xFF));
    }
  }
  return img;
}

// The sizes are checked first so that the indices below stay in range. A failed ASSERT leaves only
// this helper, not the calling test.
void ExpectSamePixels(const engine::Texture& t, const engine::Texture& img) {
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
  const engine::Texture img = Gradient();
  std::string error;
  const std::string desktop = sdl::LibPng().Encode(img, error);
  ASSERT_FALSE(desktop.empty()) << error;
  auto fromDesktop = sdl::LibPng().Decode(desktop, error);
  ASSERT_NE(fromDesktop, nullptr) << error;
  ExpectSamePixels(*fromDesktop, img);

  // The headless encoder's stored blocks are read by the desktop's library as well, also past 65535 bytes,
  // and a text chunk added to either is no obstacle.
  const engine::Texture big = Gradient(300, 100);
  auto fromPlain =
      sdl::LibPng().Decode(engine::png::WithText(engine::png::EncodePlain(big), "k", "v"), error);
  ASSERT_NE(fromPlain, nullptr) << error;
  ExpectSamePixels(*fromPlain, big);
  ASSERT_NE(sdl::LibPng().Decode(engine::png::WithText(desktop, "layout", "1f"), error), nullptr) << error;

  // Four channels keep their alpha.
  engine::Texture rgba = Gradient(3, 2);
  rgba.channels = 4;
  // Six pixels of four bytes, matching the 3 x 2 size kept from Gradient. No alpha is 0 or 255, so
  // a dropped or forced alpha would show.
  rgba.pixels = {1, 2, 3, 40, 5, 6, 7, 80, 9, 10, 11, 120, 13, 14, 15, 160, 17, 18, 19, 200, 21, 22, 23, 240};
  for (const engine::PngCodec* codec : {&sdl::LibPng(), &engine::PngCodec::Plain()}) {
    auto back = sdl::LibPng().Decode(codec->Encode(rgba, error), error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->pixels, rgba.pixels);
  }
}

TEST(PngCodec, RefusesWhatIsNotOneWholePng) {
  std::string error;
  const std::string good = sdl::LibPng().Encode(Gradient(), error);
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x40;
  std::string huge = engine::png::EncodePlain(Gradient(1, 1));
  // Offset 16 follows the 8-byte signature and the chunk's length and type: it is the width, now
  // 65536. The explicit length 4 is needed because the literal starts with a zero byte.
  huge.replace(16, 4, std::string("\x00\x01\x00\x00", 4));  // a changed size without its checksum
  // The cut of 20 bytes removes the 12-byte end chunk and 8 bytes before it; 33 bytes are just the
  // signature and the 25-byte header chunk.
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
    for (const engine::PngCodec* codec : {&sdl::LibPng(), &engine::PngCodec::Plain()}) {
      // Cleared each time, so that a message left by an earlier refusal cannot pass for this
      // one's.
      error.clear();
      EXPECT_EQ(codec->Decode(c.bytes, error), nullptr) << c.what;
      EXPECT_FALSE(error.empty()) << c.what;
    }
  }
  // The undamaged file does decode, so the plain codec's refusals above come from the damage.
  EXPECT_NE(engine::PngCodec::Plain().Decode(good, error), nullptr);
  EXPECT_TRUE(sdl::LibPng().Encode(engine::Texture{}, error).empty());
}

TEST(PngCodec, TheOneWriteLeavesAReadablePictureAndNothingBeside) {
  const auto dir = std::filesystem::temp_directory_path() / ("bh-png-test-" + std::to_string(getpid()));
  // The directory is removed and not made again, so the first WritePng has to create it.
  std::filesystem::remove_all(dir);
  engine::Texture img = Gradient(3, 2);
  std::string error;
  ASSERT_TRUE(engine::images::WritePng(dir / "shot.png", img, error, sdl::LibPng())) << error;
  SDL_Surface* back = IMG_Load((dir / "shot.png").string().c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ((std::pair{back->w, back->h}), (std::pair{3, 2}));
  SDL_FreeSurface(back);
  // A directory that is not empty holds the target name, so no file can take its place and the
  // write has to fail.
  std::filesystem::create_directories(dir / "in_the_way.png" / "full");
  EXPECT_FALSE(engine::images::WritePng(dir / "in_the_way.png", img, error, sdl::LibPng()));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(engine::images::WritePng(dir / "empty.png", engine::Texture{}, error, sdl::LibPng()));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order. The list may hold neither empty.png nor a leftover of
  // the failed writes; in_the_way.png is the directory made above.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"in_the_way.png", "shot.png"}));
  std::filesystem::remove_all(dir);
}

}  // namespace
