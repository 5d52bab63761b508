#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/font_locator.h"
#include "platform/sdl/sdl_render_backend.h"

namespace sdl_test {

// The base of fixtures that draw through the desktop backend without a window: SDL's software renderer on
// a plain surface of W x H pixels, the backend over all of it with the Japanese font.
template <int W, int H>
class SurfaceBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(0), 0);
    ASSERT_EQ(TTF_Init(), 0);
  }
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    auto font = sdl::FindJapaneseFont();
    ASSERT_TRUE(font.has_value()) << sdl::kNoJapaneseFontMessage;
    backend_ = std::make_unique<sdl::SdlRenderBackend>(renderer_, *font, [] {
      return sdl::ScreenArea{0, 0, W, H};
    });
  }
  void TearDown() override {
    backend_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::SdlRenderBackend> backend_;
};

}  // namespace sdl_test
