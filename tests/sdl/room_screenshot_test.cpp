// The room editor's screenshot drawn by the desktop backend (offscreen window, software renderer) and read
// back from its PNG: the picture is the room without the controls, the favourites panel and the alert.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "care/moyougae_start.h"
#include "care/room_screenshot.h"
#include "care/scenes.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "platform/engine/null_backends.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/png_codec.h"
#include "platform/sdl/sdl_render_backend.h"
#include "tests/support/fresh_state.h"

namespace {

using Rgb = std::array<int, 3>;
// The window has half the canvas's size each way, so a canvas point is halved and, as canvas y
// counts from the bottom, taken from kH: canvas (540, 980) becomes column 270, row 960 - 490 =
// 470.
constexpr int kW = 540, kH = 960;

// Rows are stored one after another with three bytes a pixel, so (57, 920) in a 540 wide image
// starts at byte (920 * 540 + 57) * 3 = 1490571. The index is not checked: the point must lie
// inside the image.
Rgb At(const engine::RgbImage& img, int x, int yFromTop) {
  const std::size_t i = (static_cast<std::size_t>(yFromTop) * img.width + x) * 3;
  return {img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]};
}

// The step is the texture's own channel count, so RGB and RGBA both work; an alpha byte is left
// out of the result.
Rgb At(const engine::Texture& t, int x, int yFromTop) {
  const std::size_t i = (static_cast<std::size_t>(yFromTop) * t.width + x) * t.channels;
  return {t.pixels[i], t.pixels[i + 1], t.pixels[i + 2]};
}

// The store, the clock and the data folder are put back after the test, whichever check ends it.
class RoomScreenshot : public testing_support::FreshStateTest {};

TEST_F(RoomScreenshot, ThePngShowsTheRoomWhereTheControlsAndTheAlertAre) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ASSERT_EQ(TTF_Init(), 0);
  SDL_Window* window = SDL_CreateWindow("room", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  auto font = sdl::FindJapaneseFont();
  ASSERT_TRUE(font.has_value());
  {
    // The inner block ends the backend's life before SDL_DestroyRenderer runs on the renderer it
    // was given.
    sdl::SdlRenderBackend render(renderer, *font, [] { return sdl::ScreenArea{0, 0, kW, kH}; });
    engine::NullAudioBackend audio;
    engine::FakeClock clock;
    engine::Clock::Install(&clock);
    SaveData::SetInt(save_keys::moyougaestart, 1);
    SaveData::SetString(save_keys::kabegami(0), "haikei2");
    std::error_code ec;
    // A picture left by an earlier run would satisfy the checks on its own. With the error code, a
    // file that is not there does not throw.
    std::filesystem::remove(room_screenshot::Path(0), ec);
    {
      engine::Engine game(render, audio);
      care_scenes::Register();
      game.LoadSceneNow("MoyougaeScene");
      for (int i = 0; i < 3; ++i)
        game.Frame(1.f / 60);
      auto& start = *engine::GameObject::FindOrThrow("startscript").GetComponent<MoyougaeStart>();

      // The save button (canvas 115, 80) and the middle of the alert's panel (540, 980), in window pixels.
      const int buttonX = 57, buttonY = kH - 40, alertX = 270, alertY = kH - 490;
      // A capture is asked for before the frame it should hold and taken after that frame has run.
      render.CaptureNextShownFrame();
      game.Frame(1.f / 60);
      const engine::RgbImage withControls = *render.TakeShownFrame();
      // With the controls hidden for one frame, this capture is the reference that the PNG is
      // compared with.
      start.ui_item->SetActive(false);
      render.CaptureNextShownFrame();
      game.Frame(1.f / 60);
      const engine::RgbImage room = *render.TakeShownFrame();
      // The controls go back on before saving, so it is the save that has to leave them out.
      start.ui_item->SetActive(true);
      // If the button had the room's colour at this pixel, the comparison with the PNG below would
      // prove nothing.
      ASSERT_NE(At(withControls, buttonX, buttonY), At(room, buttonX, buttonY));

      start.Save_Interior(0);
      game.Frame(1.f / 60);
      render.CaptureNextShownFrame();
      game.Frame(1.f / 60);
      const engine::RgbImage after = *render.TakeShownFrame();
      EXPECT_TRUE(start.alert->activeSelf());
      EXPECT_NE(At(after, alertX, alertY), At(room, alertX, alertY));  // the alert shows now

      std::ifstream in(room_screenshot::Path(0), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::string error;
      auto png = sdl::LibPng().Decode(bytes, error);
      ASSERT_NE(png, nullptr) << error;
      EXPECT_EQ(png->width, kW);
      EXPECT_EQ(png->height, kH);
      EXPECT_EQ(At(*png, buttonX, buttonY), At(room, buttonX, buttonY));
      EXPECT_EQ(At(*png, alertX, alertY), At(room, alertX, alertY));
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}

}  // namespace
