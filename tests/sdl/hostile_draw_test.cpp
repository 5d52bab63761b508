// Draw commands with numbers no editor makes (NaN, infinity, 1e30, huge or negative sizes) are drawn cut
// to the screen or not at all: no crash, no undefined arithmetic (the sanitized build runs this too), and
// no texture larger than a few screens, however large the drawing.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/font_locator.h"
#include "platform/sdl/sdl_render_backend.h"
#include "tests/sdl/surface_backend_test.h"
#include "tests/sdl/test_textures.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::Vector2;

constexpr int kW = 180, kH = 320;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class HostileDrawTest : public sdl_test::SurfaceBackendTest<kW, kH> {
 protected:
  void SetUp() override {
    SurfaceBackendTest::SetUp();
    if (HasFatalFailure()) return;
    dir_ = std::filesystem::temp_directory_path() / ("bh-hostile-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    // An image file, so that a drawing held at one size asks for a texture of exactly that size.
    std::ofstream(dir_ / "ribbon.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="16">)"
                                       << R"(<rect width="20" height="16" fill="#ff0000"/></svg>)";
    auto svg = std::make_shared<engine::Sprite>();
    svg->file = (dir_ / "ribbon.svg").string();
    svg->width = 20;
    svg->height = 16;
    svg_ = svg;
    auto panel = std::make_shared<engine::Sprite>();
    panel->texture = sdl_test::MakeTexture(12, 12, [](int, int) {
      return std::array<std::uint8_t, 4>{255, 0, 0, 255};
    });
    panel->width = panel->height = 12;
    panel->border = {4, 4, 4, 4};
    panel_ = panel;
  }
  void TearDown() override {
    SurfaceBackendTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  // The colour at (x, y from the bottom) of the frame drawn last.
  std::array<int, 3> At(int x, int y) const {
    const auto* p =
        static_cast<const std::uint8_t*>(surface_->pixels) + (kH - 1 - y) * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  void Frame(const std::vector<DrawCommand>& commands) {
    backend_->BeginFrame(Color::black());
    backend_->Draw(commands);
    backend_->EndFrame();
  }

  std::filesystem::path dir_;
  engine::SpritePtr svg_, panel_;
};

TEST_F(HostileDrawTest, HostileNumbersDrawCutToTheScreenOrNothing) {
  // The kinds of drawing, each with its own way through the renderer.
  auto sprite = [&] {
    DrawCommand c;
    c.sprite = svg_;
    c.position = {90, 160};
    c.size = {20, 16};
    return c;
  };
  struct Base {
    const char* name;
    std::function<DrawCommand()> make;
  };
  const std::vector<Base> bases{
      {"upright", sprite},
      {"turned",
       [&] {
         auto c = sprite();
         c.rotation = 30;
         return c;
       }},
      {"quarter turn",
       [&] {
         auto c = sprite();
         c.rotation = 90;
         return c;
       }},
      {"mirrored",
       [&] {
         auto c = sprite();
         c.flipX = c.flipY = true;
         return c;
       }},
      {"sliced",
       [&] {
         auto c = sprite();
         c.sprite = panel_;
         c.sliced = true;
         return c;
       }},
      {"turned slice",
       [&] {
         auto c = sprite();
         c.sprite = panel_;
         c.sliced = true;
         c.rotation = 20;
         return c;
       }},
      {"linear fill",
       [&] {
         auto c = sprite();
         c.filled = true;
         c.fillAmount = 0.5f;
         c.rotation = 10;
         return c;
       }},
      {"radial fill",
       [&] {
         auto c = sprite();
         c.filled = true;
         c.fillMethod = engine::FillMethod::Radial360;
         c.fillAmount = 0.6f;
         return c;
       }},
      {"rectangle",
       [&] {
         auto c = sprite();
         c.kind = DrawCommand::Kind::Rect;
         c.sprite = nullptr;
         c.rotation = 15;
         return c;
       }},
      {"clipped",
       [&] {
         auto c = sprite();
         c.clip = true;
         c.clipRect = {40, 100, 100, 100};
         return c;
       }},
      {"text",
       [&] {
         DrawCommand c;
         c.kind = DrawCommand::Kind::Text;
         c.fontSize = 20;
         c.lines = {{"ようせい", {40, 200}}};
         return c;
       }},
  };
  // What a damaged record or a broken tween can put in a command.
  struct Hostile {
    const char* name;
    std::function<void(DrawCommand&)> apply;
  };
  const std::vector<Hostile> hostile{
      {"NaN position", [](DrawCommand& c) { c.position.x = kNaN; }},
      {"infinite position",
       [](DrawCommand& c) {
         c.position = {kInf, -kInf};
       }},
      {"position 1e30",
       [](DrawCommand& c) {
         c.position = {1e30f, 1e30f};
       }},
      {"position -3e9",
       [](DrawCommand& c) {
         c.position = {-3e9f, 50};
       }},
      {"scale 2e6", [](DrawCommand& c) { c.size = c.size * 2e6f; }},
      {"stretched 20000 times", [](DrawCommand& c) { c.size.y *= 20000; }},
      {"size 1e30",
       [](DrawCommand& c) {
         c.size = {1e30f, 1e30f};
       }},
      {"size -2e6",
       [](DrawCommand& c) {
         c.size = {-2e6f, 3e6f};
       }},
      {"zero size",
       [](DrawCommand& c) {
         c.size = {0, 16};
       }},
      {"NaN size", [](DrawCommand& c) { c.size.y = kNaN; }},
      {"infinite size", [](DrawCommand& c) { c.size.x = kInf; }},
      {"pivot 1e30",
       [](DrawCommand& c) {
         c.pivot = {1e30f, -1e30f};
       }},
      {"pivot far, drawn on screen",
       [](DrawCommand& c) {
         c.pivot = {1e6f, 0};
         c.position.x += 1e6f * c.size.x;
       }},
      {"NaN pivot", [](DrawCommand& c) { c.pivot.y = kNaN; }},
      {"NaN rotation", [](DrawCommand& c) { c.rotation = kNaN; }},
      {"rotation 1e30", [](DrawCommand& c) { c.rotation = 1e30f; }},
      {"turned and scaled 2e6",
       [](DrawCommand& c) {
         c.rotation = 30;
         c.size = c.size * 2e6f;
       }},
      {"NaN colour", [](DrawCommand& c) { c.color.g = kNaN; }},
      {"hue and saturation huge",
       [](DrawCommand& c) {
         c.hue = 1e30f;
         c.saturation = -1e30f;
       }},
      {"NaN hue", [](DrawCommand& c) { c.hue = kNaN; }},
      {"border scale 1e30", [](DrawCommand& c) { c.borderScale = 1e30f; }},
      {"NaN border scale", [](DrawCommand& c) { c.borderScale = kNaN; }},
      {"NaN fill", [](DrawCommand& c) { c.fillAmount = kNaN; }},
      {"fill origin 99", [](DrawCommand& c) { c.fillOrigin = 99; }},
      {"clip NaN",
       [](DrawCommand& c) {
         c.clip = true;
         c.clipRect = {kNaN, 0, 10, 10};
       }},
      {"clip 1e30 wide",
       [](DrawCommand& c) {
         c.clip = true;
         c.clipRect = {-1e30f, -1e30f, 3e30f, 3e30f};
       }},
      {"clip negative",
       [](DrawCommand& c) {
         c.clip = true;
         c.clipRect = {50, 50, -40, -40};
       }},
      {"font size NaN", [](DrawCommand& c) { c.fontSize = kNaN; }},
      {"font size 1e30", [](DrawCommand& c) { c.fontSize = 1e30f; }},
      {"line at 1e30",
       [](DrawCommand& c) {
         for (auto& l : c.lines)
           l.topLeft = {1e30f, -1e30f};
       }},
  };
  // A marker drawn after the hostile drawing: the frame goes on around it.
  DrawCommand marker;
  marker.kind = DrawCommand::Kind::Rect;
  marker.position = {5, 5};
  marker.size = {6, 6};
  marker.color = Color(0, 1, 0, 1);
  for (const Base& base : bases) {
    for (const Hostile& h : hostile) {
      SCOPED_TRACE(std::string(base.name) + ", " + h.name);
      DrawCommand c = base.make();
      h.apply(c);
      // Held for a few frames, so that exact-size textures would be made; then moved a little, so that
      // the partial path sees it too.
      for (int frame = 0; frame < sdl::TextureCache::kSettleFrames + 2; ++frame) {
        if (frame == sdl::TextureCache::kSettleFrames + 1) c.position.y += 1;
        Frame({c, marker});
      }
      EXPECT_EQ(At(5, 5), (std::array<int, 3>{0, 255, 0}));
      // Never more than a few screens of pixels, whatever was asked.
      EXPECT_LE(backend_->textures().bytes(), std::size_t{4} * 512 * 512 * 4);
    }
  }
}

TEST_F(HostileDrawTest, AHugeDrawingIsCutToTheScreenAndStillShown) {
  // The damaged room record's object: scale 2e6 and turned 30 degrees, centred on the screen; and a
  // mirrored one stretched 20000 times through the screen.
  DrawCommand c;
  c.sprite = svg_;
  c.position = {90, 160};
  c.size = {20 * 2e6f, 16 * 2e6f};
  c.rotation = 30;
  for (int frame = 0; frame < 4; ++frame)
    Frame({c});
  EXPECT_EQ(At(90, 160), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(At(2, 2), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(At(kW - 2, kH - 2), (std::array<int, 3>{255, 0, 0}));
  c.rotation = 0;
  c.size = {20, 16 * 20000.f};
  c.flipX = true;
  for (int frame = 0; frame < 4; ++frame)
    Frame({c});
  EXPECT_EQ(At(90, 2), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(At(90, kH - 2), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(At(60, 160), (std::array<int, 3>{0, 0, 0}));  // only as wide as it is
  EXPECT_LE(backend_->textures().bytes(), std::size_t{4} * 512 * 512 * 4);
}

}  // namespace
