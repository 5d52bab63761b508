// The backend's own straight copies must write exactly what SDL_BlitSurface writes, wherever they are cut.
#include "platform/sdl/pixel_copy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// An image with every kind of alpha (clear, opaque, in between) in runs shorter and longer than four.
SDL_Surface* Image(int w, int h) {
  // The pitch is in bytes while p counts 32-bit pixels, hence the division by 4 when a row is
  // addressed.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* p = static_cast<std::uint32_t*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The value k runs from 0 to 22: below 6 gives alpha 0, 6 to 13 gives 255, and the rest
      // stays within 1 to 254. For k = 14, 518 % 254 + 1 = 11.
      const int k = (x * 7 + y * 3) % 23;
      const std::uint32_t a = k < 6 ? 0 : k < 14 ? 255 : static_cast<std::uint32_t>(k * 37 % 254 + 1);
      p[y * s->pitch / 4 + x] = a << 24 | static_cast<std::uint32_t>((x * 41 + y) % 256) << 16 |
                                static_cast<std::uint32_t>((y * 29) % 256) << 8 | ((x ^ y) * 13) % 256;
    }
  }
  return s;
}

// A window-like surface whose unused byte holds noise too, as a screen that was drawn on does.
SDL_Surface* Screen() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 61, 47, 32, SDL_PIXELFORMAT_RGB888);
  auto* p = static_cast<std::uint32_t*>(s->pixels);
  // The product wraps in unsigned arithmetic, so two calls give identical surfaces and a test may
  // draw on each in its own way. One running index is enough because 61 pixels of four bytes leave
  // no padding in a row.
  for (int i = 0; i < s->w * s->h; ++i)
    p[i] = static_cast<std::uint32_t>(i) * 2654435761u;
  return s;
}

// Where a copy goes and what cuts it: the image, the clip, the surface.
struct Case {
  const char* what;
  SDL_Rect src;
  int x, y;
  SDL_Rect clip;
};
// Sizes left after cutting: the top-left case keeps 14 x 9 pixels, the bottom-right one 11 x 7.
// The part starting at (-3, -2) keeps 6 x 7 and lands at (8, 7), since what is cut off in front
// also moves the target.
constexpr Case kCases[] = {
    {"inside", {0, 0, 19, 13}, 10, 9, {0, 0, 61, 47}},
    {"rows of eight, four and one", {2, 0, 13, 13}, 10, 9, {0, 0, 61, 47}},
    {"a part of the image", {3, 2, 9, 7}, 20, 30, {0, 0, 61, 47}},
    {"over the top-left corner", {0, 0, 19, 13}, -5, -4, {0, 0, 61, 47}},
    {"over the bottom-right corner", {0, 0, 19, 13}, 50, 40, {0, 0, 61, 47}},
    {"a part reaching out of the image", {10, 8, 20, 20}, 5, 5, {0, 0, 61, 47}},
    {"a part starting before the image", {-3, -2, 9, 9}, 5, 5, {0, 0, 61, 47}},
    {"cut by a clip", {0, 0, 19, 13}, 10, 9, {13, 11, 7, 5}},
    {"a clip reaching out of the surface", {0, 0, 19, 13}, 48, 38, {40, 30, 40, 40}},
    {"outside the clip", {0, 0, 19, 13}, 10, 9, {40, 30, 5, 5}},
    {"outside the surface", {0, 0, 19, 13}, 70, 9, {0, 0, 61, 47}},
};

class PixelCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_Surface* probe = Screen();
    const bool takes = sdl::TakesPixelCopies(*probe);
    SDL_FreeSurface(probe);
    // The skip returns from SetUp before an image is made, and the test body does not run.
    if (!takes) GTEST_SKIP() << "no copies of our own on this machine: SDL blits everything";
    image_ = Image(19, 13);
  }
  // Runs after a skip too; image_ is then null, which SDL_FreeSurface accepts.
  void TearDown() override { SDL_FreeSurface(image_); }
  // The view borrows the pixels of image_ and gives its row step in pixels, not bytes.
  sdl::PixelsView View() const {
    return {static_cast<const std::uint32_t*>(image_->pixels), image_->pitch / 4, image_->w, image_->h};
  }
  // Where the two surfaces first differ, or "" when they hold the same pixels, the unused byte included.
  static std::string Difference(const SDL_Surface& bySdl, const SDL_Surface& ours) {
    const auto* a = static_cast<const std::uint32_t*>(bySdl.pixels);
    const auto* b = static_cast<const std::uint32_t*>(ours.pixels);
    // Both surfaces must come from Screen(), with equal sizes and unpadded rows. Index 130 is
    // reported as (8, 2), since 130 = 2 * 61 + 8.
    for (int i = 0; i < bySdl.w * bySdl.h; ++i) {
      if (a[i] != b[i])
        return "pixel (" + std::to_string(i % bySdl.w) + ", " + std::to_string(i / bySdl.w) + ")";
    }
    return "";
  }
  SDL_Surface* image_ = nullptr;
};

TEST_F(PixelCopy, WritesWhatSdlBlitsWriteWhereverTheCopyIsCut) {
  for (const Case& c : kCases) {
    for (const bool blend : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (blend ? ", blended" : ", replacing"));
      SDL_Surface* bySdl = Screen();
      SDL_Surface* ours = Screen();
      // SDL keeps the blend mode on the source surface, and image_ is shared by all rounds, so it
      // is set anew each time.
      SDL_SetSurfaceBlendMode(image_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      // Only SDL's surface carries the clip; CopyPixels gets it as an argument and has to respect
      // the surface's edges as well.
      SDL_SetClipRect(bySdl, &c.clip);
      // The blit reads only x and y of the target and writes the rectangle it really drew back
      // into it, so each round needs a fresh one.
      SDL_Rect src = c.src, at{c.x, c.y, 0, 0};
      SDL_BlitSurface(image_, &src, bySdl, &at);
      sdl::CopyPixels(View(), c.src, *ours, c.x, c.y, c.clip, blend);
      EXPECT_EQ(Difference(*bySdl, *ours), "");
      SDL_FreeSurface(bySdl);
      SDL_FreeSurface(ours);
    }
  }
}

TEST_F(PixelCopy, MirroredWritesWhatSdlsRendererWritesForAFlippedCopy) {
  // SDL reads this hint when a texture is created, so it has to be set before the loop.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // as the game draws
  for (const Case& c : kCases) {
    // The backend mirrors only parts inside the image (SDL stretches the others).
    if (c.src.x < 0 || c.src.y < 0 || c.src.x + c.src.w > image_->w || c.src.y + c.src.h > image_->h)
      continue;
    for (const int mirror : {sdl::kMirrorX, sdl::kMirrorY, sdl::kMirrorX | sdl::kMirrorY}) {
      SCOPED_TRACE(std::string(c.what) + ", mirrored " + std::to_string(mirror));
      SDL_Surface* bySdl = Screen();
      SDL_Surface* ours = Screen();
      // The renderer draws into bySdl's own memory but does not own the surface, which is why both
      // are released separately below.
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
      ASSERT_NE(renderer, nullptr);
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image_);
      ASSERT_NE(texture, nullptr);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_RenderSetClipRect(renderer, &c.clip);
      // The target is as large as the source part, so nothing is scaled and the pixels can be
      // compared exactly.
      const SDL_FRect at{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.src.w),
                         static_cast<float>(c.src.h)};
      const SDL_FPoint centre{at.w / 2, at.h / 2};
      const int flip = ((mirror & sdl::kMirrorX) ? SDL_FLIP_HORIZONTAL : 0) |
                       ((mirror & sdl::kMirrorY) ? SDL_FLIP_VERTICAL : 0);
      SDL_RenderCopyExF(renderer, texture, &c.src, &at, 0, &centre, static_cast<SDL_RendererFlip>(flip));
      // SDL may queue drawing commands; without the flush the comparison could read pixels not yet
      // drawn.
      SDL_RenderFlush(renderer);
      sdl::CopyPixels(View(), c.src, *ours, c.x, c.y, c.clip, true, mirror);
      EXPECT_EQ(Difference(*bySdl, *ours), "");
      // The texture goes first, because destroying a renderer destroys its textures with it.
      SDL_DestroyTexture(texture);
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(bySdl);
      SDL_FreeSurface(ours);
    }
  }
}

}  // namespace
