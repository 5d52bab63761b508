#include "platform/sdl/sdl_render_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"
#include "platform/sdl/font_fallback.h"
#include "platform/sdl/font_locator.h"
#include "tests/sdl/surface_backend_test.h"
#include "tests/sdl/test_textures.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::Vector2;
using Rgb = std::array<int, 3>;

constexpr int kW = 90, kH = 160;

using sdl_test::MakeTexture;

std::shared_ptr<engine::Texture> Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, int w = 8, int h = 8) {
  return MakeTexture(w, h, [=](int, int) { return std::array<std::uint8_t, 4>{r, g, b, 255}; });
}

DrawCommand SpriteAt(std::shared_ptr<engine::Texture> texture, Vector2 position, Vector2 size) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Sprite;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->width = texture->width;
  sprite->height = texture->height;
  sprite->texture = std::move(texture);
  c.sprite = sprite;
  c.position = position;
  c.size = size;
  c.pivot = {0, 0};
  return c;
}

// A software renderer on a plain surface: the backend draws and captures without a window.
class RenderBackendTest : public sdl_test::SurfaceBackendTest<kW, kH> {
 protected:
  engine::RgbImage Frame(const std::vector<DrawCommand>& commands, Color clear = Color::black()) {
    backend_->BeginFrame(clear);
    backend_->Draw(commands);
    engine::RgbImage image = backend_->CaptureFrame();
    backend_->EndFrame();
    return image;
  }
  // The pixel at x and y counted from the bottom, as the engine counts.
  static Rgb At(const engine::RgbImage& img, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(img.height - 1 - y) * img.width + x) * 3;
    return {img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]};
  }
};

TEST_F(RenderBackendTest, PlacesASpriteFromTheBottomLeftWithTint) {
  EXPECT_EQ(backend_->ScreenSize(), (Vector2{kW, kH}));
  DrawCommand c = SpriteAt(Solid(255, 255, 255), {10, 20}, {30, 40});
  c.color = Color(1, 0.5f, 0, 1);
  const auto img = Frame({c}, Color(0, 0, 1, 1));
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);
  EXPECT_EQ(At(img, 25, 40), (Rgb{255, 128, 0}));
  EXPECT_EQ(At(img, 5, 40), (Rgb{0, 0, 255}));   // left of it: the clear colour
  EXPECT_EQ(At(img, 25, 65), (Rgb{0, 0, 255}));  // above it
  EXPECT_EQ(At(img, 25, 15), (Rgb{0, 0, 255}));  // below it
}

TEST_F(RenderBackendTest, PivotRotationAndMirroring) {
  // Left half red, right half blue.
  auto halves = MakeTexture(8, 8, [](int x, int) {
    return x < 4 ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 0, 255, 255};
  });
  DrawCommand plain = SpriteAt(halves, {45, 80}, {40, 20});
  plain.pivot = {0.5f, 0.5f};
  auto img = Frame({plain});
  EXPECT_EQ(At(img, 35, 80), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(img, 55, 80), (Rgb{0, 0, 255}));

  DrawCommand mirrored = plain;
  mirrored.flipX = true;
  img = Frame({mirrored});
  EXPECT_EQ(At(img, 35, 80), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(img, 55, 80), (Rgb{255, 0, 0}));

  // A quarter turn counter-clockwise stands the 40 x 20 bar up, its left (red) end at the bottom.
  DrawCommand turned = plain;
  turned.rotation = 90;
  img = Frame({turned});
  EXPECT_EQ(At(img, 45, 65), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(img, 45, 95), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(img, 30, 80), (Rgb{0, 0, 0}));
}

TEST_F(RenderBackendTest, FillAmountKeepsPartOfTheImage) {
  DrawCommand c = SpriteAt(Solid(0, 255, 0), {0, 0}, {80, 80});
  c.filled = true;
  c.fillAmount = 0.5f;
  auto img = Frame({c});
  EXPECT_EQ(At(img, 20, 40), (Rgb{0, 255, 0}));
  EXPECT_EQ(At(img, 60, 40), (Rgb{0, 0, 0}));

  c.fillMethod = engine::FillMethod::Vertical;
  c.fillOrigin = 1;  // from the top
  img = Frame({c});
  EXPECT_EQ(At(img, 40, 60), (Rgb{0, 255, 0}));
  EXPECT_EQ(At(img, 40, 20), (Rgb{0, 0, 0}));

  // A quarter of a clockwise sweep from the top covers the top-right quarter only.
  c.fillMethod = engine::FillMethod::Radial360;
  c.fillOrigin = 2;
  c.fillAmount = 0.25f;
  img = Frame({c});
  EXPECT_EQ(At(img, 60, 60), (Rgb{0, 255, 0}));
  EXPECT_EQ(At(img, 20, 60), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(img, 60, 20), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(img, 20, 20), (Rgb{0, 0, 0}));

  c.fillAmount = 0;
  img = Frame({c});
  EXPECT_EQ(At(img, 60, 60), (Rgb{0, 0, 0}));
}

TEST_F(RenderBackendTest, ClipKeepsDrawingInsideTheScrollView) {
  DrawCommand inside = SpriteAt(Solid(0, 255, 0), {0, 0}, {80, 80});
  inside.clip = true;
  inside.clipRect = {10, 20, 30, 40};  // x 10..40, y 20..60 from the bottom
  const DrawCommand after = SpriteAt(Solid(0, 0, 255), {80, 0}, {10, 10});
  const auto img = Frame({inside, after});
  EXPECT_EQ(At(img, 25, 40), (Rgb{0, 255, 0}));
  EXPECT_EQ(At(img, 5, 40), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(img, 50, 40), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(img, 25, 70), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(img, 25, 10), (Rgb{0, 0, 0}));
  EXPECT_EQ(At(img, 85, 5), (Rgb{0, 0, 255}));  // the next command is not clipped
}

TEST_F(RenderBackendTest, NineSliceKeepsItsBorders) {
  // 12 x 12 image: a 4-pixel red frame around white.
  auto frame = MakeTexture(12, 12, [](int x, int y) {
    const bool border = x < 4 || y < 4 || x >= 8 || y >= 8;
    return border ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                  : std::array<std::uint8_t, 4>{255, 255, 255, 255};
  });
  DrawCommand c = SpriteAt(frame, {0, 0}, {80, 120});
  auto sprite = std::make_shared<engine::Sprite>(*c.sprite);
  sprite->border = {4, 4, 4, 4};
  c.sprite = sprite;
  c.sliced = true;
  c.borderScale = 2;  // borders 8 screen pixels wide
  const auto img = Frame({c});
  EXPECT_EQ(At(img, 3, 60), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(img, 12, 60), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(img, 76, 60), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(img, 68, 60), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(img, 40, 116), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(img, 40, 108), (Rgb{255, 255, 255}));
}

TEST_F(RenderBackendTest, TurnsAndNineSlicesAreMadeOnceAndReused) {
  DrawCommand turned = SpriteAt(Solid(0, 200, 0, 16, 16), {45, 80}, {30, 20});
  turned.pivot = {0.5f, 0.5f};
  turned.rotation = 10;
  DrawCommand panel = SpriteAt(Solid(200, 0, 0, 12, 12), {10.25f, 10}, {40, 30});
  auto sliced = std::make_shared<engine::Sprite>(*panel.sprite);
  sliced->border = {4, 4, 4, 4};
  panel.sprite = sliced;
  panel.sliced = true;
  auto img = Frame({panel, turned});
  EXPECT_EQ(At(img, 45, 80), (Rgb{0, 200, 0}));
  EXPECT_EQ(At(img, 30, 25), (Rgb{200, 0, 0}));
  const auto builds = backend_->textures().builds();
  struct Case {
    float rotation, panelX;
    int newTextures;
  } cases[] = {
      {10, 10.25f, 0},     // the same drawing again
      {10.2f, 11.25f, 0},  // within the same half degree; the panel a whole pixel on
      {10.3f, 11.25f, 1},  // the next half degree
      {10.3f, 11.75f, 1},  // the panel half a pixel on: composed again for its new place
  };
  std::uint64_t before = builds;
  for (const Case& c : cases) {
    turned.rotation = c.rotation;
    panel.position.x = c.panelX;
    img = Frame({panel, turned});
    EXPECT_EQ(backend_->textures().builds() - before, static_cast<std::uint64_t>(c.newTextures))
        << c.rotation;
    EXPECT_EQ(At(img, 45, 80), (Rgb{0, 200, 0}));
    before = backend_->textures().builds();
  }
}

TEST_F(RenderBackendTest, HueAndSaturationRecolourOnceAndAreCached) {
  auto red = Solid(255, 0, 0);
  DrawCommand c = SpriteAt(red, {0, 0}, {40, 40});
  c.hue = 120;
  auto img = Frame({c});
  const Rgb p = At(img, 20, 20);
  EXPECT_GT(p[1], p[0]);
  const auto builds = backend_->textures().builds();
  for (int i = 0; i < 5; ++i)
    Frame({c});
  EXPECT_EQ(backend_->textures().builds(), builds);

  c.hue = 0;
  c.saturation = 0;
  img = Frame({c});
  const Rgb grey = At(img, 20, 20);
  EXPECT_EQ(grey[0], grey[1]);
  EXPECT_EQ(grey[1], grey[2]);
  EXPECT_EQ(backend_->textures().builds(), builds + 1);
}

TEST_F(RenderBackendTest, ChangedRuntimePixelsAreUploadedAgain) {
  auto t = Solid(255, 0, 0);
  DrawCommand c = SpriteAt(t, {0, 0}, {40, 40});
  EXPECT_EQ(At(Frame({c}), 20, 20), (Rgb{255, 0, 0}));
  for (std::size_t i = 0; i < t->pixels.size(); i += 4)
    t->pixels[i] = 0, t->pixels[i + 1] = 255;
  t->Modify();
  EXPECT_EQ(At(Frame({c}), 20, 20), (Rgb{0, 255, 0}));
}

TEST_F(RenderBackendTest, RectanglesAndJapaneseText) {
  DrawCommand rect;
  rect.kind = DrawCommand::Kind::Rect;
  rect.position = {0, 0};
  rect.pivot = {0, 0};
  rect.size = {kW, 20};
  rect.color = Color(1, 1, 0, 1);

  DrawCommand text;
  text.kind = DrawCommand::Kind::Text;
  text.fontSize = 24;
  text.color = Color(1, 1, 1, 1);
  text.lines = {{"ようこそ", {4, 150}}};
  const float width = backend_->MeasureText("ようこそ", 24);
  EXPECT_GT(width, 24 * 3);
  EXPECT_LT(width, 24 * 5);
  EXPECT_GT(backend_->MeasureText("ようこそ", 48), width * 1.8f);
  EXPECT_GE(backend_->LineHeight(24), 24);

  const auto img = Frame({rect, text});
  EXPECT_EQ(At(img, 45, 10), (Rgb{255, 255, 0}));
  // Some glyph pixels are lit inside the line, none right of its measured width.
  int lit = 0, outside = 0;
  for (int y = 150 - 24; y < 150; ++y) {
    for (int x = 0; x < kW; ++x) {
      const bool on = At(img, x, y)[0] > 128;
      if (on && x < 4 + width + 1) ++lit;
      if (on && x > 4 + width + 2) ++outside;
    }
  }
  EXPECT_GT(lit, 40);
  EXPECT_EQ(outside, 0);
}

// An emoji in a name: the Japanese face has no glyph for it, so another installed face draws it. Without the
// fallback it comes out as the same empty box as a character that no face has.
TEST_F(RenderBackendTest, CharactersTheJapaneseFaceLacksComeFromAnotherFace) {
  ASSERT_TRUE(sdl::FindFaceFor(U'\U0001F600').has_value()) << "no emoji font: run deps.sh";
  // The backend compares each frame with the one on screen, so the lines stay alive: literals.
  auto lit = [&](std::string_view line) {
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.fontSize = 40;
    text.color = Color(1, 1, 1, 1);
    text.lines = {{line, {4, 150}}};
    const auto img = Frame({text});
    std::vector<bool> on;
    for (int y = 150 - 50; y < 150; ++y)
      for (int x = 0; x < kW; ++x)
        on.push_back(At(img, x, y)[0] > 128);
    return on;
  };
  const auto emoji = lit("\U0001F600"), missing = lit("\U0010FFFD");
  EXPECT_GT(std::count(emoji.begin(), emoji.end(), true), 40);
  EXPECT_TRUE(emoji != missing) << "drawn as the box of a character no face has";

  // Measured and drawn as one line: the Japanese text, then the emoji on the same baseline.
  const float name = backend_->MeasureText("ぷに", 40), both = backend_->MeasureText("ぷに\U0001F600", 40);
  EXPECT_GT(both, name + 20);
  EXPECT_LT(both, name + 80);
}

TEST_F(RenderBackendTest, SvgIsRasterisedAtTheDrawnSizeInSteps) {
  const auto dir = std::filesystem::temp_directory_path() / "bh-svg-test";
  std::filesystem::create_directories(dir);
  const auto file = dir / "disc.svg";
  std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                      << R"(<rect width="20" height="10" fill="#00ff00"/></svg>)";
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->path = "disc";
  sprite->file = file.string();
  sprite->width = 20;
  sprite->height = 10;
  DrawCommand c;
  c.sprite = sprite;
  c.pivot = {0, 0};
  c.size = {80, 40};
  auto img = Frame({c});
  EXPECT_EQ(At(img, 70, 35), (Rgb{0, 255, 0}));
  const sdl::CachedTexture* t = backend_->textures().ForSprite(sprite, 4, 0, 1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 80);
  EXPECT_EQ(t->height, 40);
  // Growing by a few percent a frame reuses the steps instead of rasterising every frame.
  const auto before = backend_->textures().builds();
  for (int i = 0; i < 10; ++i) {
    c.size = {80 * (1 + i * 0.02f), 40 * (1 + i * 0.02f)};
    Frame({c});
  }
  EXPECT_LE(backend_->textures().builds() - before, 2u);
  // Held at one size, it is made at exactly that size.
  c.size = {90, 45};
  for (int i = 0; i < sdl::TextureCache::kSettleFrames; ++i)
    Frame({c});
  const sdl::CachedTexture* exact = backend_->textures().ForSpriteAt(sprite, 90, 45, 0, 1);
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->width, 90);
  EXPECT_EQ(exact->height, 45);
  // A stretched drawing gets its own exact texture too.
  c.size = {30, 60};
  for (int i = 0; i < sdl::TextureCache::kSettleFrames; ++i)
    Frame({c});
  EXPECT_EQ(backend_->textures().ForSpriteAt(sprite, 30, 60, 0, 1)->width, 30);
  std::filesystem::remove_all(dir);
}

TEST_F(RenderBackendTest, AStillFrameIsNotDrawnAgainButCapturesStillSeeIt) {
  auto t = Solid(255, 0, 0);
  DrawCommand c = SpriteAt(t, {10, 10}, {20, 20});
  auto show = [&](const DrawCommand& cmd) {
    backend_->BeginFrame(Color::black());
    backend_->Draw({cmd});
    backend_->EndFrame();
  };
  show(c);
  const auto presented = backend_->framesPresented();
  show(c);
  show(c);
  EXPECT_EQ(backend_->framesPresented(), presented);
  // A capture of the still frame sees the whole picture, which is still there: nothing is shown again.
  EXPECT_EQ(At(Frame({c}), 15, 15), (Rgb{255, 0, 0}));
  EXPECT_EQ(backend_->framesPresented(), presented);
  // All three were found equal as their commands arrived, before anything was prepared for them.
  EXPECT_EQ(backend_->framesUnchanged(), 3u);
  // Moving, changed pixels and an uncovered window each show a new frame.
  c.position.x += 1;
  show(c);
  t->Modify();
  show(c);
  backend_->Invalidate();
  show(c);
  EXPECT_EQ(backend_->framesPresented(), presented + 3);
}

TEST_F(RenderBackendTest, TheEngineMayLeaveOutFramesOnlyWhileThePictureHolds) {
  DrawCommand c = SpriteAt(Solid(0, 0, 255), {10, 10}, {20, 20});
  auto show = [&] {
    backend_->BeginFrame(Color::black());
    backend_->Draw({c});
    backend_->EndFrame();
  };
  EXPECT_FALSE(backend_->ShowsLastFrame()) << "nothing drawn yet";
  show();
  ASSERT_TRUE(backend_->ShowsLastFrame());
  const auto presented = backend_->framesPresented();
  backend_->KeepFrame();
  EXPECT_EQ(backend_->framesPresented(), presented);
  EXPECT_EQ(backend_->framesKept(), 1u);
  // An uncovered window, and the frame the binary's screenshot waits for, must be drawn.
  backend_->Invalidate();
  EXPECT_FALSE(backend_->ShowsLastFrame());
  show();
  EXPECT_TRUE(backend_->ShowsLastFrame());
  backend_->CaptureNextShownFrame();
  EXPECT_FALSE(backend_->ShowsLastFrame());
  show();
  EXPECT_TRUE(backend_->TakeShownFrame().has_value());
  EXPECT_TRUE(backend_->ShowsLastFrame());
  backend_->SetPartialRedraw(false);  // every frame drawn whole: nothing kept between frames
  EXPECT_FALSE(backend_->ShowsLastFrame());
}

TEST_F(RenderBackendTest, ASceneFullOfNewSpritesIsDrawnWholeInItsFirstFrame) {
  const auto dir = std::filesystem::temp_directory_path() / "bh-new-sprites-test";
  std::filesystem::create_directories(dir);
  std::vector<DrawCommand> commands;
  const std::vector<std::string> fills{"#ff0000", "#00ff00", "#0000ff"};
  for (std::size_t i = 0; i < fills.size(); ++i) {
    const auto file = dir / ("s" + std::to_string(i) + ".svg");
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                        << R"(<rect width="10" height="10" fill=")" << fills[i] << R"("/></svg>)";
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->file = file.string();
    sprite->width = sprite->height = 10;
    DrawCommand c;
    c.sprite = sprite;
    c.pivot = {0, 0};
    c.position = {10.f + 30 * i, 10};
    c.size = {23, 23};
    commands.push_back(c);
    if (i == 0) {  // the same sprite twice at one size: made once
      c.position.y = 50;
      commands.push_back(c);
    }
  }
  auto broken = std::make_shared<engine::Sprite>();
  broken->file = (dir / "missing.svg").string();
  broken->width = broken->height = 10;
  DrawCommand missing = commands.back();
  missing.sprite = broken;
  commands.insert(commands.begin() + 1, missing);
  std::vector<std::string> logged;
  const int listener =
      engine::Log::AddListener([&](engine::LogLevel, const std::string& line) { logged.push_back(line); });
  const auto img = Frame(commands);
  EXPECT_EQ(backend_->textures().builds(), 3u);
  EXPECT_EQ(At(img, 20, 20), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(img, 20, 60), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(img, 50, 20), (Rgb{0, 255, 0}));
  EXPECT_EQ(At(img, 80, 20), (Rgb{0, 0, 255}));
  Frame(commands);
  engine::Log::RemoveListener(listener);
  EXPECT_EQ(backend_->textures().builds(), 3u);
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& l) { return l.find("missing.svg") != std::string::npos; }),
            1);
  std::filesystem::remove_all(dir);
}

TEST_F(RenderBackendTest, ANewSpriteGetsItsExactSizeTextureInItsFirstFrame) {
  const auto dir = std::filesystem::temp_directory_path() / "bh-still-test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "leaf.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                                  << R"(<rect width="20" height="10" fill="#00ff00"/></svg>)";
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->file = (dir / "leaf.svg").string();
  sprite->width = 20;
  sprite->height = 10;
  DrawCommand c;
  c.sprite = sprite;
  c.pivot = {0, 0};
  c.size = {37, 19};  // no raster step of the image
  const int frames = sdl::TextureCache::kSettleFrames + 3;
  for (int i = 0; i < frames; ++i) {
    backend_->BeginFrame(Color::black());
    backend_->Draw({c});
    backend_->EndFrame();
  }
  // Made once, at its drawn size, in the first frame: every frame after it repeated the one on screen.
  EXPECT_EQ(backend_->textures().builds(), 1u);
  EXPECT_EQ(backend_->framesUnchanged(), static_cast<std::uint64_t>(frames - 1));
  const sdl::CachedTexture* exact = backend_->textures().ForSpriteAt(sprite, 37, 19, 0, 1);
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->width, 37);
  EXPECT_EQ(backend_->textures().builds(), 1u);  // it was there already
  // Once it has a texture, a new size waits until it has held before it is rasterised.
  c.size = {41, 21};
  backend_->BeginFrame(Color::black());
  backend_->Draw({c});
  backend_->EndFrame();
  EXPECT_EQ(backend_->textures().ForSpriteAt(sprite, 41, 21, 0, 1)->width, 48);  // the step: 20 x 2^(5/4)
  std::filesystem::remove_all(dir);
}

TEST_F(RenderBackendTest, ATurnedSpriteHasSoftEdgesLikeAnUprightOne) {
  DrawCommand c = SpriteAt(Solid(255, 0, 0, 24, 24), {45, 80}, {40, 40});
  c.pivot = {0.5f, 0.5f};
  c.rotation = 30;
  const auto img = Frame({c});
  int soft = 0;
  for (int y = 40; y < 120; ++y) {
    for (int x = 5; x < 85; ++x) {
      const Rgb p = At(img, x, y);
      if (p[0] > 0 && p[0] < 255) ++soft;
      EXPECT_EQ(p[1], 0);
    }
  }
  EXPECT_EQ(At(img, 45, 80), (Rgb{255, 0, 0}));
  EXPECT_GT(soft, 80);  // its outline blends into the background instead of stepping
}

TEST_F(RenderBackendTest, ABrokenImageIsSkippedNotFatal) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->file = "/nonexistent/broken.png";
  sprite->width = sprite->height = 10;
  DrawCommand c;
  c.sprite = sprite;
  c.size = {10, 10};
  DrawCommand ok = SpriteAt(Solid(0, 0, 255), {0, 0}, {10, 10});
  const auto img = Frame({c, ok, c});
  EXPECT_EQ(At(img, 5, 5), (Rgb{0, 0, 255}));
}

TEST_F(RenderBackendTest, LetterboxedAreaHasBlackBarsAndItsOwnOrigin) {
  auto font = sdl::FindJapaneseFont();
  sdl::SdlRenderBackend boxed(renderer_, *font, [] { return sdl::ScreenArea{10, 20, 70, 120}; });
  boxed.BeginFrame(Color(0, 0, 1, 1));
  EXPECT_EQ(boxed.ScreenSize(), (Vector2{70, 120}));
  boxed.Draw({SpriteAt(Solid(255, 0, 0), {0, 0}, {4, 4})});
  const auto img = boxed.CaptureFrame();
  boxed.EndFrame();
  EXPECT_EQ(img.width, 70);
  EXPECT_EQ(At(img, 1, 1), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(img, 30, 60), (Rgb{0, 0, 255}));
  // On the surface: bars black, the sprite at the area's bottom-left corner.
  auto surfaceAt = [&](int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    Uint8 r, g, b;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(p), surface_->format, &r, &g, &b);
    return Rgb{r, g, b};
  };
  EXPECT_EQ(surfaceAt(5, 80), (Rgb{0, 0, 0}));
  EXPECT_EQ(surfaceAt(40, 10), (Rgb{0, 0, 0}));
  EXPECT_EQ(surfaceAt(40, 80), (Rgb{0, 0, 255}));
  EXPECT_EQ(surfaceAt(11, 138), (Rgb{255, 0, 0}));
}

// A texture cache's renderer: a software one on a small surface.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(0), 0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    r = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(r, nullptr);
  }
  void TearDown() override {
    if (r) SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* r = nullptr;

 private:
  SDL_Surface* surface_ = nullptr;
};

TEST_F(TextureCacheTest, DropsTheOldestTexturesAboveTheBudget) {
  sdl::TextureCache cache(r, 3 * 64 * 64 * 4);  // room for three 64 x 64 textures
  std::vector<std::shared_ptr<engine::Texture>> textures;
  for (int i = 0; i < 5; ++i) {
    textures.push_back(Solid(static_cast<std::uint8_t>(i), 0, 0, 64, 64));
    ASSERT_NE(cache.ForTexture(textures.back(), 0, 1), nullptr);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_LE(cache.bytes(), 3u * 64 * 64 * 4);
  // A texture whose owner let it go is dropped at the end of the frame.
  textures.back().reset();
  cache.EndFrame();
  EXPECT_EQ(cache.size(), 2u);
}

TEST_F(TextureCacheTest, ATouchedTextureIsKeptAsOneFoundAgainAndOthersGoForRoom) {
  sdl::TextureCache cache(r, 2 * 64 * 64 * 4);  // room for two
  std::vector<std::shared_ptr<engine::Texture>> textures;
  for (int i = 0; i < 3; ++i)
    textures.push_back(Solid(static_cast<std::uint8_t>(i), 0, 0, 64, 64));
  const sdl::CachedTexture* kept = cache.ForTexture(textures[0], 0, 1);
  ASSERT_NE(kept, nullptr);
  const std::uint64_t id = kept->id;
  cache.EndFrame();
  ASSERT_NE(cache.ForTexture(textures[1], 0, 1), nullptr);
  cache.Touch(*kept);  // drawn again as prepared in the frame before
  cache.EndFrame();
  ASSERT_NE(cache.ForTexture(textures[2], 0, 1), nullptr);
  cache.Touch(*kept);
  cache.EndFrame();  // over the budget: the second goes, being the one drawn longest ago
  EXPECT_EQ(cache.size(), 2u);
  const auto builds = cache.builds();
  EXPECT_EQ(cache.ForTexture(textures[0], 0, 1)->id, id);
  EXPECT_NE(cache.ForTexture(textures[1], 0, 1), nullptr);
  EXPECT_EQ(cache.builds(), builds + 1);
}

TEST_F(TextureCacheTest, AfterManyFramesTheTexturesDrawnLongestAgoGoFirst) {
  // Eight textures: the first drawn only once, the others in a shuffled order for a few hundred frames,
  // each found again or touched as drawn from an earlier frame. Then three new ones need room, and the
  // three drawn longest ago go.
  constexpr int kKept = 8;
  sdl::TextureCache cache(r, kKept * 16 * 16 * 4);
  std::vector<std::shared_ptr<engine::Texture>> textures;
  std::vector<const sdl::CachedTexture*> made;
  for (int i = 0; i < kKept + 3; ++i)
    textures.push_back(Solid(static_cast<std::uint8_t>(i), 0, 0, 16, 16));
  for (int i = 0; i < kKept; ++i)
    made.push_back(cache.ForTexture(textures[i], 0, 1));
  cache.EndFrame();
  std::vector<int> lastDrawn(kKept, 0);
  for (int frame = 1; frame <= 300; ++frame) {
    for (int k = 0; k < 3; ++k) {
      const int i = 1 + (frame * 5 + k * k * 3) % (kKept - 1);
      if (k == 1)
        cache.Touch(*made[i]);
      else
        ASSERT_EQ(cache.ForTexture(textures[i], 0, 1), made[i]);
      lastDrawn[i] = frame;
    }
    cache.EndFrame();
  }
  ASSERT_EQ(cache.size(), static_cast<std::size_t>(kKept));
  for (int i = kKept; i < kKept + 3; ++i)
    ASSERT_NE(cache.ForTexture(textures[i], 0, 1), nullptr);
  cache.EndFrame();
  std::vector<int> byAge(kKept);
  for (int i = 0; i < kKept; ++i)
    byAge[i] = i;
  std::stable_sort(byAge.begin(), byAge.end(), [&](int a, int b) { return lastDrawn[a] < lastDrawn[b]; });
  ASSERT_EQ(byAge[0], 0);
  ASSERT_LT(lastDrawn[byAge[2]], lastDrawn[byAge[3]]);  // no tie at the cut
  for (int n = 0; n < kKept; ++n) {
    const auto builds = cache.builds();
    ASSERT_NE(cache.ForTexture(textures[byAge[n]], 0, 1), nullptr);
    EXPECT_EQ(cache.builds(), builds + (n < 3 ? 1 : 0)) << "drawn last in frame " << lastDrawn[byAge[n]];
  }
}

TEST_F(TextureCacheTest, OfManyPhotosThoseLetGoAreDroppedWithinAFewFrames) {
  sdl::TextureCache cache(r, 64u << 20);
  std::vector<std::shared_ptr<engine::Texture>> photos;
  for (int i = 0; i < 120; ++i) {
    photos.push_back(Solid(static_cast<std::uint8_t>(i), 0, 0, 4, 4));
    ASSERT_NE(cache.ForTexture(photos.back(), 0, 1), nullptr);
  }
  cache.EndFrame();
  ASSERT_EQ(cache.size(), 120u);
  // Let go of every tenth, the first and the last among them.
  for (std::size_t i = 0; i < photos.size(); i += 10)
    photos[i].reset();
  photos.back().reset();
  int frames = 0;
  while (cache.size() > 107 && frames < 120) {
    cache.EndFrame();
    ++frames;
  }
  EXPECT_EQ(cache.size(), 107u);
  EXPECT_LE(frames, 20);  // a few owners are looked at a frame, all of them in turn
  for (const auto& p : photos) {
    if (p) {
      EXPECT_NE(cache.ForTexture(p, 0, 1), nullptr);
    }
  }
  EXPECT_EQ(cache.size(), 107u);  // the others were all kept
}

TEST_F(TextureCacheTest, AnImageAtTheAddressOfOneLetGoGetsATextureOfItsOwn) {
  sdl::TextureCache cache(r, 64u << 20);
  // Two owners in turn of the pixels at one address, as a new image made where a freed one lay.
  engine::Texture pixels = *Solid(255, 0, 0, 4, 4);
  auto first = std::shared_ptr<const engine::Texture>(&pixels, [](const engine::Texture*) {});
  const sdl::CachedTexture* red = cache.ForTexture(first, 0, 1);
  ASSERT_NE(red, nullptr);
  const std::uint64_t redId = red->id;
  cache.EndFrame();
  EXPECT_EQ(cache.ForTexture(first, 0, 1)->id, redId);  // the owner held: found again
  cache.EndFrame();
  first.reset();
  pixels = *Solid(0, 0, 255, 4, 4);
  auto second = std::shared_ptr<const engine::Texture>(&pixels, [](const engine::Texture*) {});
  const auto builds = cache.builds();
  const sdl::CachedTexture* blue = cache.ForTexture(second, 0, 1);
  ASSERT_NE(blue, nullptr);
  EXPECT_NE(blue->id, redId);
  EXPECT_EQ(cache.builds(), builds + 1);
  EXPECT_EQ(cache.ForTexture(second, 0, 1)->id, blue->id);
}

TEST_F(TextureCacheTest, ATextureDroppedIsMadeAfreshWhenAskedForAgain) {
  sdl::TextureCache cache(r, 2 * 64 * 64 * 4);  // room for two
  std::vector<std::shared_ptr<engine::Texture>> textures;
  for (int i = 0; i < 3; ++i)
    textures.push_back(Solid(static_cast<std::uint8_t>(i), 0, 0, 64, 64));
  // Drawn every frame, then dropped for room, then drawn again: each time found as it is now.
  for (int round = 0; round < 3; ++round) {
    const sdl::CachedTexture* first = cache.ForTexture(textures[0], 0, 1);
    ASSERT_NE(first, nullptr);
    const std::uint64_t id = first->id;
    cache.EndFrame();
    EXPECT_EQ(cache.ForTexture(textures[0], 0, 1)->id, id);
    cache.EndFrame();
    ASSERT_NE(cache.ForTexture(textures[1], 0, 1), nullptr);
    cache.EndFrame();
    ASSERT_NE(cache.ForTexture(textures[2], 0, 1), nullptr);  // the first is dropped for it
    cache.EndFrame();
    const auto builds = cache.builds();
    const sdl::CachedTexture* again = cache.ForTexture(textures[0], 0, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(cache.builds(), builds + 1);
    EXPECT_NE(again->id, id);
    EXPECT_EQ(again->width, 64);
    cache.EndFrame();
  }
}

}  // namespace
