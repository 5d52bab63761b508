// The camera scene on the desktop renderer: the stored photo is the drawn game picture without the shutter
// button, at the game area's size, without the window's bars.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "model/character.h"
#include "model/save_data.h"
#include "model/save_keys.h"
#include "platform/engine/all.h"
#include "platform/engine/null_backends.h"
#include "platform/sdl/desktop_gallery.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/sdl_render_backend.h"
#include "platform/services/services.h"
#include "settings/camera_start.h"
#include "settings/scenes.h"
#include "tests/support/fresh_state.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWindowW = 330, kWindowH = 500;
constexpr sdl::ScreenArea kArea{30, 10, 270, 480};  // 9:16 with bars on every side

// Grabs the finished frame, as the capture sequence does.
class Grab : public engine::Behaviour {
 public:
  engine::RgbImage image;
  void Take() { StartCoroutine(Run()); }

 private:
  engine::Coroutine Run() {
    co_await engine::EndOfFrame();
    image = engine::Screen::Capture();
  }
};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb At(const engine::RgbImage& img, int x, int yFromTop) {
  const std::size_t i = (static_cast<std::size_t>(yFromTop) * img.width + x) * 3;
  return {img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]};
}

// The store, the services and the data folder with the album are put back after the test, whichever check
// ends it.
class CameraPhoto : public testing_support::FreshStateTest {};

TEST_F(CameraPhoto, IsTheGamePictureWithoutTheShutterButton) {
  ASSERT_EQ(SDL_Init(0), 0);
  ASSERT_EQ(TTF_Init(), 0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWindowW, kWindowH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  auto font = sdl::FindJapaneseFont();
  ASSERT_TRUE(font.has_value());
  const fs::path pictures = engine::Application::DataFolder() / "photo-test";
  int sx = 0, sy = 0;
  engine::RgbImage withoutShutter;
  {
    sdl::SdlRenderBackend render(renderer, *font, [] { return kArea; });
    engine::NullAudioBackend audio;
    services::Services s;
    s.gallery = std::make_unique<sdl::DesktopGallery>(pictures);
    services::Install(std::move(s));
    Character fairy;
    fairy.name = "ぴよ";
    fairy.now_species = "ぴよっこ";
    fairy.fairy_growth = 1;
    SaveData::SetClass(save_keys::fairy(0), fairy);
    SaveData::SetInt(save_keys::current_id, 0);
    SaveData::SetInt(save_keys::camerastart, 1);

    engine::Engine engine(render, audio);
    settings_scenes::Register();
    engine.LoadSceneNow("Camera");
    for (int i = 0; i < 5; ++i)
      engine.Frame(1.f / 60);
    Grab* grab = engine::GameObject::Create("grab")->AddComponent<Grab>();
    engine::GameObject& shutter = engine::GameObject::FindOrThrow("screenShotButton");
    // Where the shutter is drawn, in the picture's pixels (rows from the top).
    const engine::Vector3 s3 = engine::Camera::main()->WorldToScreenPoint(shutter.transform().position());
    sx = static_cast<int>(s3.x);
    sy = kArea.height - 1 - static_cast<int>(s3.y);
    grab->Take();
    engine.Frame(1.f / 60);
    const engine::RgbImage withShutter = grab->image;
    shutter.SetActive(false);
    grab->Take();
    engine.Frame(1.f / 60);
    withoutShutter = grab->image;
    shutter.SetActive(true);
    engine.Frame(1.f / 60);
    ASSERT_NE(At(withShutter, sx, sy), At(withoutShutter, sx, sy)) << "the shutter is drawn there";

    engine::GameObject::FindOrThrow("scriptstart").GetComponent<CameraStart>()->OnScreenShot();
    for (int i = 0; i < 5; ++i)
      engine.Frame(1.f / 60);
    EXPECT_TRUE(engine::GameObject::FindOrThrow("Share").activeSelf());
    EXPECT_NE(engine::GameObject::Find("Quad"), nullptr);
  }

  SDL_Surface* photo = IMG_Load((pictures / "BloomHollow" / "BH_ss_1.png").c_str());
  ASSERT_NE(photo, nullptr) << IMG_GetError();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(photo, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(photo);
  engine::RgbImage read;
  read.width = rgb->w;
  read.height = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(rgb->pixels) + y * rgb->pitch;
    read.pixels.insert(read.pixels.end(), row, row + rgb->w * 3);
  }
  SDL_FreeSurface(rgb);
  EXPECT_EQ(read.width, kArea.width);
  EXPECT_EQ(read.height, kArea.height);
  // Around the shutter's place the photo shows what lies behind it; its corners are the game's, not bars.
  for (int dx = -8; dx <= 8; dx += 4) {
    EXPECT_EQ(At(read, sx + dx, sy), At(withoutShutter, sx + dx, sy)) << dx;
  }
  for (auto [x, y] :
       {std::pair{0, 0}, {read.width - 1, 0}, {0, read.height - 1}, {read.width - 1, read.height - 1}})
    EXPECT_EQ(At(read, x, y), At(withoutShutter, x, y)) << x << "," << y;
  EXPECT_NE(At(read, 0, 0), (Rgb{0, 0, 0}));

  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
