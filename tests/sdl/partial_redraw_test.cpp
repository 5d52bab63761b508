// Drawing only what changed must give the picture a full redraw gives: sequences of frames are drawn both
// ways into two offscreen windows and the pictures compared after every frame.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/font_locator.h"
#include "platform/sdl/png_codec.h"
#include "platform/sdl/sdl_render_backend.h"
#include "tests/sdl/test_textures.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::Vector2;

constexpr int kW = 180, kH = 320;

std::shared_ptr<engine::Texture> Pattern(int w, int h, int seed, bool opaque) {
  return sdl_test::MakeTexture(w, h, [=](int x, int y) {
    const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
    return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>((x * 37 + seed * 50) % 256),
                                       static_cast<std::uint8_t>((y * 23 + seed * 90) % 256),
                                       static_cast<std::uint8_t>(((x ^ y) * 11 + seed * 30) % 256),
                                       static_cast<std::uint8_t>(opaque ? 255
                                                                 : edge ? 0
                                                                        : 120 + (x * y) % 136)};
  });
}

engine::SpritePtr SpriteOver(std::shared_ptr<engine::Texture> t, engine::Border border = {}) {
  auto s = std::make_shared<engine::Sprite>();
  s->width = t->width;
  s->height = t->height;
  s->border = border;
  s->texture = std::move(t);
  return s;
}

DrawCommand Sprite(engine::SpritePtr sprite, Vector2 position, Vector2 size) {
  DrawCommand c;
  c.sprite = std::move(sprite);
  c.position = position;
  c.size = size;
  return c;
}

// One SDL window with a software renderer and a backend drawing into it.
struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  sdl::ScreenArea area{0, 0, kW, kH};
  std::unique_ptr<sdl::SdlRenderBackend> backend;

  // The window is wider than the game's area unless `fitted`.
  Screen(const sdl::FontFace& font, bool partial, bool fitted = false) {
    window = SDL_CreateWindow("partial", 0, 0, fitted ? kW : kW + 20, kH, 0);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    backend = std::make_unique<sdl::SdlRenderBackend>(renderer, font, [this] { return area; });
    backend->SetPartialRedraw(partial);
  }
  ~Screen() {
    backend.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
  }
  // What the window shows, row by row.
  std::vector<std::uint32_t> Shown() const {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * s->pitch);
      out.insert(out.end(), row, row + s->w);
    }
    return out;
  }
};

class PartialRedrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Queued as the game's renderer queues its drawings, so that what the backend copies itself has to
    // wait for what SDL still holds (a renderer asked for by name would draw at once).
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0);
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  void SetUp() override {
    auto found = sdl::FindJapaneseFont();
    ASSERT_TRUE(found.has_value()) << sdl::kNoJapaneseFontMessage;
    font = *found;
  }
  sdl::FontFace font;
};

// Where the two pictures first differ, or "" when they are the same.
std::string Difference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width) {
  if (a.size() != b.size()) return "sizes differ";
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      char text[96];
      std::snprintf(text, sizeof text, "pixel (%d, %d): %08x drawn in part, %08x drawn whole",
                    static_cast<int>(i % width), static_cast<int>(i / width), a[i], b[i]);
      return text;
    }
  }
  return "";
}

std::string Difference(const engine::RgbImage& a, const engine::RgbImage& b) {
  if (a.width != b.width || a.height != b.height) return "sizes differ";
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    if (a.pixels[i] != b.pixels[i]) {
      return "captured pixel (" + std::to_string(i / 3 % a.width) + ", " + std::to_string(i / 3 / a.width) +
             ")";
    }
  }
  return "";
}

TEST_F(PartialRedrawTest, FramesDrawnInPartLookExactlyLikeFramesDrawnWhole) {
  // Image files, so that exact-size textures replace stretched ones a few frames after a size settles.
  const auto dir = std::filesystem::temp_directory_path() / ("bh-partial-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  engine::Texture leaf;
  leaf.width = 24;
  leaf.height = 30;
  leaf.channels = 3;
  for (int i = 0; i < 24 * 30; ++i) {
    leaf.pixels.push_back(static_cast<std::uint8_t>(i * 7));
    leaf.pixels.push_back(static_cast<std::uint8_t>(200 - i % 90));
    leaf.pixels.push_back(static_cast<std::uint8_t>(i % 24 * 10));
  }
  std::string error;
  ASSERT_TRUE(engine::images::WritePng(dir / "leaf.png", leaf, error, sdl::LibPng())) << error;
  std::ofstream(dir / "drop.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="28">)"
                                  << R"(<path d="M10 0 L20 18 A10 10 0 0 1 0 18 Z" fill="#3a8fd8" /></svg>)";
  auto fileSprite = [&](const char* name, int w, int h) {
    auto s = std::make_shared<engine::Sprite>();
    s->file = (dir / name).string();
    s->width = w;
    s->height = h;
    return engine::SpritePtr(s);
  };

  // A scene with every kind of drawing: a straight-copied background, stretched, turned, mirrored,
  // nine-sliced, filled, recoloured and clipped sprites, rectangles and text.
  auto background = Pattern(kW, kH, 1, true);
  auto changing = Pattern(16, 16, 2, false);
  std::vector<DrawCommand> scene;
  DrawCommand bg = Sprite(SpriteOver(background), {0, 0}, {kW, kH});
  bg.pivot = {0, 0};
  scene.push_back(bg);
  const engine::SpritePtr leafSprite = fileSprite("leaf.png", 24, 30);
  const engine::SpritePtr dropSprite = fileSprite("drop.svg", 20, 28);
  const engine::SpritePtr panel = SpriteOver(Pattern(20, 20, 3, false), {5, 5, 5, 5});
  const engine::SpritePtr square = SpriteOver(Pattern(16, 16, 4, false));
  for (int i = 0; i < 6; ++i) {
    DrawCommand s = Sprite(i % 2 ? leafSprite : dropSprite, {25.f + i * 25, 60.f + i * 35}, {24, 30});
    if (i % 2 == 0) s.size = {20, 28};
    if (i == 2) s.hue = 120;
    if (i == 3) s.flipX = true;
    if (i == 4) s.rotation = 20;
    scene.push_back(s);
  }
  DrawCommand sliced = Sprite(panel, {90, 250}, {70, 40});
  sliced.sliced = true;
  scene.push_back(sliced);
  DrawCommand fillH = Sprite(square, {40, 200}, {30, 12});
  fillH.filled = true;
  fillH.fillAmount = 0.6f;
  scene.push_back(fillH);
  DrawCommand radial = Sprite(square, {130, 200}, {30, 30});
  radial.filled = true;
  radial.fillMethod = engine::FillMethod::Radial360;
  radial.fillAmount = 0.7f;
  scene.push_back(radial);
  DrawCommand rect;
  rect.kind = DrawCommand::Kind::Rect;
  rect.position = {100, 120};
  rect.size = {40, 18};
  rect.color = Color(0.2f, 0.8f, 0.3f, 0.6f);
  scene.push_back(rect);
  DrawCommand live = Sprite(SpriteOver(changing), {150, 40}, {16, 16});
  scene.push_back(live);
  static constexpr const char* kWords[] = {"ようこそ", "ごはん", "あいうえお", "Bloom 12"};
  DrawCommand text;
  text.kind = DrawCommand::Kind::Text;
  text.fontSize = 18;
  text.color = Color(1, 0.9f, 0.2f, 1);
  text.lines = {{kWords[0], {10, 300}}, {kWords[1], {10, 278}}};
  scene.push_back(text);
  for (int i = 0; i < 4; ++i) {  // rows of a scroll view, cut by its viewport
    DrawCommand row = Sprite(square, {90, 150.f + i * 14}, {120, 12});
    row.clip = true;
    row.clipRect = {40, 150, 100, 40};
    row.color = Color(1, 1, 1, 0.8f);
    scene.push_back(row);
  }

  // The third draws every frame whole through SDL alone: the backend's own straight copies must give the
  // pixels SDL gives.
  Screen partial(font, true), whole(font, false), bySdl(font, false);
  bySdl.backend->SetPixelCopies(false);
  std::mt19937 random(19);
  auto uniform = [&random](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  auto pick = [&random](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  std::vector<char> hidden(scene.size(), 0);
  constexpr int kFrames = 600;
  for (int frame = 0; frame < kFrames; ++frame) {
    const float roll = uniform(0, 1);
    if (roll < 0.03f) {  // everything moves
      for (std::size_t i = 1; i < scene.size(); ++i)
        scene[i].position.x += uniform(-2, 2);
    } else if (roll < 0.15f) {  // a still frame
    } else {
      for (int k = 0, n = 1 + static_cast<int>(pick(3)); k < n; ++k) {
        DrawCommand& c = scene[1 + pick(scene.size() - 1)];
        // Every field of a command's look changes now and then, so that a comparison that missed one
        // would leave stale pixels on screen and fail below.
        switch (pick(16)) {
          case 0:
            c.position += Vector2{uniform(-4, 4), uniform(-4, 4)};
            break;
          case 1:
            c.rotation = c.rotation == 0 ? uniform(-30, 30) : pick(4) == 0 ? 0 : c.rotation + uniform(-5, 5);
            break;
          case 2:  // now and then by less than a pixel, as a breathing sprite does
            c.size = c.size * (pick(3) == 0 ? uniform(0.995f, 1.005f) : uniform(0.9f, 1.1f));
            break;
          case 3:
            c.color.a = pick(3) == 0 ? 1 : uniform(0.2f, 1);
            break;
          case 4:
            c.fillAmount = uniform(0, 1);
            break;
          case 5:
            if (c.kind == DrawCommand::Kind::Text) c.lines[0].text = kWords[pick(4)];
            c.position.y += 1;
            break;
          case 6:
            changing->pixels[pick(changing->pixels.size())] ^= 0x5a;
            changing->Modify();
            break;
          case 7:
            if (pick(2) == 0)
              c.flipX = !c.flipX;
            else
              c.flipY = !c.flipY;
            break;
          case 8:  // the pivot moves the drawing around its position
            c.pivot = pick(3) == 0 ? Vector2{0.5f, 0.5f} : Vector2{uniform(0, 1), uniform(0, 1)};
            break;
          case 9:  // a fill starts from the other side, or fills another way
            c.fillOrigin = static_cast<int>(pick(2));
            if (pick(3) == 0) c.fillMethod = static_cast<engine::FillMethod>(pick(3));
            break;
          case 10:  // into or out of a scroll view, or the view's viewport moves
            if (pick(3) == 0)
              c.clip = !c.clip;
            else
              c.clipRect.y += uniform(-6, 6);
            if (c.clip && c.clipRect.width == 0) c.clipRect = {30, 120, 110, 70};
            break;
          case 11:
            c.color = Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), c.color.a);
            break;
          case 12:  // "_Hue" and "_Sat"
            if (pick(2) == 0)
              c.hue = pick(3) == 0 ? 0 : uniform(0, 360);
            else
              c.saturation = pick(3) == 0 ? 1 : uniform(0, 2);
            break;
          case 13:
            c.borderScale = uniform(0.5f, 2);
            break;
          case 14:
            c.fontSize = c.kind == DrawCommand::Kind::Text ? uniform(14, 22) : c.fontSize;
            c.filled = c.kind != DrawCommand::Kind::Text && pick(4) == 0 ? !c.filled : c.filled;
            break;
          default:
            c.position += Vector2{uniform(-0.5f, 0.5f), uniform(-0.5f, 0.5f)};  // a fraction of a pixel
            break;
        }
      }
      if (pick(8) == 0) {  // a drawing appears or disappears
        const std::size_t i = 1 + pick(scene.size() - 1);
        hidden[i] = !hidden[i];
      }
      if (pick(12) == 0) {  // two drawings change places in the order
        const std::size_t i = 1 + pick(scene.size() - 2);
        std::swap(scene[i], scene[i + 1]);
        std::swap(hidden[i], hidden[i + 1]);
      }
    }
    if (frame == kFrames / 2) {  // the game's area moves off the window's corner, as between black bars
      for (Screen* s : {&partial, &whole, &bySdl})
        s->area = {7, 3, kW - 7, kH - 3};
    }
    std::vector<DrawCommand> commands;
    for (std::size_t i = 0; i < scene.size(); ++i)
      if (!hidden[i]) commands.push_back(scene[i]);
    const bool capture = frame % 7 == 3;
    engine::RgbImage captured[3];
    int n = 0;
    for (Screen* s : {&partial, &whole, &bySdl}) {
      s->backend->BeginFrame(Color(0.1f, 0.1f, 0.3f, 1));
      s->backend->Draw(commands);
      if (capture) captured[n] = s->backend->CaptureFrame();
      s->backend->EndFrame();
      ++n;
    }
    ASSERT_EQ(Difference(partial.Shown(), whole.Shown(), kW + 20), "") << "frame " << frame;
    ASSERT_EQ(Difference(whole.Shown(), bySdl.Shown(), kW + 20), "") << "frame " << frame << ", against SDL";
    if (capture) {
      ASSERT_EQ(Difference(captured[0], captured[1]), "") << "frame " << frame;
      ASSERT_EQ(Difference(captured[1], captured[2]), "") << "frame " << frame << ", against SDL";
    }
  }
  // The straight copies (the background, the settled images, the turned one) were made by the backend.
  EXPECT_GT(whole.backend->pixelCopies(), static_cast<std::uint64_t>(kFrames));
  EXPECT_EQ(bySdl.backend->pixelCopies(), 0u);
  // Most frames were drawn in part.
  EXPECT_EQ(whole.backend->framesDrawnWhole(), whole.backend->framesPresented());
  EXPECT_LT(partial.backend->framesDrawnWhole() * 3, partial.backend->framesPresented());
  std::filesystem::remove_all(dir);
}

TEST_F(PartialRedrawTest, NothingOfAnEarlierPictureShowsThroughAWallpaperThatIsNotCleared) {
  // Under an opaque wallpaper copied at its own size nothing is cleared; around it, and under one that
  // blends or may leave pixels alone, everything is. Two screens that held different pictures before must
  // show the same frames, drawn whole on one and in part on the other.
  auto holed = Pattern(kW, kH, 7, true);
  holed->pixels[(5 * kW + 9) * 4 + 3] = 0;  // one clear pixel
  struct Case {
    const char* what;
    std::shared_ptr<engine::Texture> image;
    Vector2 position, pivot, size;
    float alpha = 1;
    bool flip = false;
  };
  const Case cases[] = {
      {"covering the screen", Pattern(kW, kH, 7, true), {0, 0}, {0, 0}, {kW, kH}},
      {"a fraction of a pixel off, leaving strips",
       Pattern(kW, kH, 7, true),
       {6.4f, -3.6f},
       {0, 0},
       {kW, kH}},
      {"smaller, in the middle", Pattern(100, 150, 7, true), {kW / 2.f, kH / 2.f}, {0.5f, 0.5f}, {100, 150}},
      {"larger, pivot at its top-right",
       Pattern(kW + 40, kH + 10, 7, true),
       {kW + 7.5f, kH},
       {1, 1},
       {kW + 40, kH + 10}},
      {"stretched", Pattern(kW / 2, kH / 2, 7, true), {0, 0}, {0, 0}, {kW, kH}},
      {"with a clear pixel", holed, {0, 0}, {0, 0}, {kW, kH}},
      {"faded", Pattern(kW, kH, 7, true), {0, 0}, {0, 0}, {kW, kH}, 0.5f},
      {"mirrored", Pattern(kW, kH, 7, true), {0, 0}, {0, 0}, {kW, kH}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The third draws through SDL alone, clears included.
    Screen partial(font, true, true), whole(font, false, true), bySdl(font, false, true);
    bySdl.backend->SetPixelCopies(false);
    SDL_Surface* before[] = {SDL_GetWindowSurface(partial.window), SDL_GetWindowSurface(whole.window),
                             SDL_GetWindowSurface(bySdl.window)};
    ASSERT_TRUE(before[0] != nullptr && before[1] != nullptr && before[2] != nullptr);
    SDL_FillRect(before[0], nullptr, SDL_MapRGB(before[0]->format, 255, 0, 255));
    SDL_FillRect(before[1], nullptr, SDL_MapRGB(before[1]->format, 0, 255, 0));
    SDL_FillRect(before[2], nullptr, SDL_MapRGB(before[2]->format, 0, 0, 255));
    DrawCommand wall = Sprite(SpriteOver(c.image), c.position, c.size);
    wall.pivot = c.pivot;
    wall.color.a = c.alpha;
    wall.flipX = c.flip;
    DrawCommand dot = Sprite(SpriteOver(Pattern(12, 12, 8, false)), {-8, 40}, {12, 12});
    for (int frame = 0; frame < 24; ++frame) {
      dot.position += Vector2{9, 12};  // across the wallpaper's edges
      for (Screen* s : {&partial, &whole, &bySdl}) {
        s->backend->BeginFrame(Color(0.1f, 0.1f, 0.3f, 1));
        s->backend->Draw({wall, dot});
        s->backend->EndFrame();
      }
      ASSERT_EQ(Difference(partial.Shown(), whole.Shown(), kW), "") << "frame " << frame;
      ASSERT_EQ(Difference(whole.Shown(), bySdl.Shown(), kW), "") << "frame " << frame << ", against SDL";
    }
  }
}

// Under an opaque drawing nothing earlier is seen, so a rectangle inside one is drawn from it on, without a
// clear; a drawing that only looks like a cover (see-through, faded, mirrored, stretched, cut by a fill or
// a scroll view) must not be taken for one, or the pixels under it would stay from the frame before.
TEST_F(PartialRedrawTest, ASpriteMovingInsideAPanelIsDrawnOverWhatThePanelLetsThrough) {
  struct Case {
    const char* name;
    bool opaque;
    void (*change)(DrawCommand&);
  };
  const Case cases[] = {
      {"opaque", true, [](DrawCommand&) {}},
      {"see-through", false, [](DrawCommand&) {}},
      {"faded", true, [](DrawCommand& c) { c.color.a = 0.5f; }},
      {"tinted", true, [](DrawCommand& c) { c.color = Color(0.5f, 0.8f, 1, 1); }},
      {"mirrored", true, [](DrawCommand& c) { c.flipX = true; }},
      {"stretched", true, [](DrawCommand& c) { c.size.x += 7; }},
      {"half filled", true,
       [](DrawCommand& c) {
         c.filled = true;
         c.fillAmount = 0.5f;
       }},
      {"in a scroll view", true,
       [](DrawCommand& c) {
         c.clip = true;
         c.clipRect = {20, 150, 140, 30};
       }},
  };
  auto bg = Sprite(SpriteOver(Pattern(kW, kH, 7, true)), {0, 0}, {kW, kH});
  bg.pivot = {0, 0};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto panel = Sprite(SpriteOver(Pattern(120, 80, 8, k.opaque)), {90, 160}, {120, 80});
    k.change(panel);
    auto under = Sprite(SpriteOver(Pattern(10, 10, 9, true)), {70, 150}, {10, 10});
    auto over = Sprite(SpriteOver(Pattern(12, 12, 10, false)), {80, 170}, {12, 12});
    // The third through SDL alone: what SDL draws (a tinted panel) and what the backend copies itself (the
    // sprites) must land in their order.
    Screen partial(font, true), whole(font, false), bySdl(font, false);
    bySdl.backend->SetPixelCopies(false);
    for (int frame = 0; frame < 12; ++frame) {
      for (Screen* s : {&partial, &whole, &bySdl}) {
        s->backend->BeginFrame(Color(0.9f, 0.2f, 0.1f, 1));
        s->backend->Draw({bg, under, panel, over});
        s->backend->EndFrame();
      }
      ASSERT_EQ(Difference(partial.Shown(), whole.Shown(), kW + 20), "") << "frame " << frame;
      ASSERT_EQ(Difference(whole.Shown(), bySdl.Shown(), kW + 20), "")
          << "frame " << frame << ", against SDL";
      under.position += Vector2{3, 1.5f};
      over.position += Vector2{2.5f, -1};
    }
    EXPECT_GT(partial.backend->framesPresented(), partial.backend->framesDrawnWhole() + 8);
  }
}

// A text equal to the one at its place on screen is drawn again from the lines rendered for it there: a
// sprite passing over it makes it drawn in part every frame. Whatever of it changed (colour, size, place,
// words) must show at once and stay shown; its lines, and the background drawn again as it was, must stay
// in their caches while they are drawn so, however many others come and go.
TEST_F(PartialRedrawTest, ATextDrawnAgainAsItWasShowsEveryChangeAndKeepsItsLines) {
  struct Case {
    const char* what;
    void (*change)(DrawCommand&);
  };
  const Case cases[] = {
      {"colour", [](DrawCommand& c) { c.color = Color(0.2f, 1, 0.6f, 1); }},
      {"faded", [](DrawCommand& c) { c.color.a = 0.4f; }},
      {"size", [](DrawCommand& c) { c.fontSize = 26; }},
      {"place", [](DrawCommand& c) { c.lines[1].topLeft.x += 3; }},
      {"words", [](DrawCommand& c) { c.lines[0].text = "さようなら"; }},
  };
  auto bg = Sprite(SpriteOver(Pattern(kW, kH, 11, true)), {0, 0}, {kW, kH});
  bg.pivot = {0, 0};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.fontSize = 20;
    text.color = Color(1, 0.9f, 0.2f, 1);
    text.lines = {{"ようこそ", {20, 220}}, {"ごはん 12", {20, 196}}};
    auto dot = Sprite(SpriteOver(Pattern(14, 14, 12, false)), {10, 200}, {14, 14});
    Screen partial(font, true);
    for (int frame = 0; frame < 16; ++frame) {
      if (frame == 4) k.change(text);
      if (frame == 6) {
        // Lines enough to pass the text cache's budget, drawn once: the next end of a frame drops the
        // least recently drawn, and none that a frame drew.
        for (int i = 0; !partial.backend->text().overBudget() && i < 64; ++i)
          partial.backend->text().Run("たくさんの字 " + std::to_string(i), 240);
      }
      if (frame == 9) {  // the same with a texture too large for the texture cache
        SDL_Texture* large =
            SDL_CreateTexture(partial.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        partial.backend->textures().KeepMade({99, 1, 1, 1, 0, 0}, large, 4200, 4200);  // counted as large
        ASSERT_TRUE(partial.backend->textures().overBudget());
        ASSERT_FALSE(partial.backend->text().overBudget());
      }
      dot.position += Vector2{9, 1};  // across the text
      // Against the frame drawn by a backend that never drew another.
      Screen fresh(font, false);
      for (Screen* s : {&partial, &fresh}) {
        s->backend->BeginFrame(Color(0.1f, 0.1f, 0.3f, 1));
        s->backend->Draw({bg, text, dot});
        s->backend->EndFrame();
      }
      ASSERT_EQ(Difference(partial.Shown(), fresh.Shown(), kW + 20), "") << "frame " << frame;
    }
    EXPECT_EQ(partial.backend->framesDrawnWhole(), 1u);
    // The text's lines are still held: asked for again, nothing is rendered.
    auto byte = [](float v) {
      return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    const std::uint32_t rgb = byte(text.color.r) << 16 | byte(text.color.g) << 8 | byte(text.color.b);
    const std::uint64_t renders = partial.backend->text().renders();
    for (const auto& line : text.lines)
      EXPECT_NE(partial.backend->text().Run(line.text, text.fontSize, rgb), nullptr);
    EXPECT_EQ(partial.backend->text().renders(), renders);
    const std::uint64_t builds = partial.backend->textures().builds();
    EXPECT_NE(partial.backend->textures().ForTexture(bg.sprite->texture, 0, 1), nullptr);
    EXPECT_EQ(partial.backend->textures().builds(), builds);
  }
}

// A drawing that changed without changing a pixel (moved or resized by less than a pixel, turned within
// the step of its turned texture) is left as it stands: nothing is drawn or shown for it. One that changed
// a pixel is drawn again, and so is what it leaves when it moves on.
TEST_F(PartialRedrawTest, ADrawingThatChangesNoPixelIsLeftAsItStands) {
  struct Case {
    const char* what;
    float rotation;
    bool flip;
    void (*change)(DrawCommand&);
    bool drawn;
  };
  const Case cases[] = {
      {"moved less than a pixel", 0, false,
       [](DrawCommand& c) {
         c.position += Vector2{0.2f, -0.2f};
       },
       false},
      {"resized within its pixels", 0, false,
       [](DrawCommand& c) {
         c.size += Vector2{0.3f, 0.2f};
       },
       false},
      {"mirrored, moved less than a pixel", 0, true, [](DrawCommand& c) { c.position.x += 0.3f; }, false},
      {"turned within its step", 20, false, [](DrawCommand& c) { c.rotation += 0.2f; }, false},
      {"turned, moved less than a pixel", 20, false, [](DrawCommand& c) { c.position.y += 0.3f; }, false},
      {"moved a pixel", 0, false, [](DrawCommand& c) { c.position.x += 1; }, true},
      {"turned a step on", 20, false, [](DrawCommand& c) { c.rotation += 0.5f; }, true},
      {"turned upright", 20, false, [](DrawCommand& c) { c.rotation = 0; }, true},
      {"turned a quarter", 20, true, [](DrawCommand& c) { c.rotation = 90; }, true},
      {"turned from upright", 0, false, [](DrawCommand& c) { c.rotation = -7; }, true},
      {"faded", 0, false, [](DrawCommand& c) { c.color.a = 0.6f; }, true},
  };
  auto bg = Sprite(SpriteOver(Pattern(kW, kH, 13, true)), {0, 0}, {kW, kH});
  bg.pivot = {0, 0};
  const engine::SpritePtr image = SpriteOver(Pattern(16, 16, 14, false));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DrawCommand part = Sprite(image, {90, 150}, {16, 16});
    part.rotation = k.rotation;
    part.flipX = k.flip;
    Screen partial(font, true);
    auto show = [&] {
      Screen fresh(font, false);
      for (Screen* s : {&partial, &fresh}) {
        s->backend->BeginFrame(Color(0.1f, 0.1f, 0.3f, 1));
        s->backend->Draw({bg, part});
        s->backend->EndFrame();
      }
      return Difference(partial.Shown(), fresh.Shown(), kW + 20);
    };
    ASSERT_EQ(show(), "");
    ASSERT_EQ(show(), "");  // its exact-size texture made: settled
    const std::uint64_t presented = partial.backend->framesPresented();
    k.change(part);
    ASSERT_EQ(show(), "");
    EXPECT_EQ(partial.backend->framesPresented(), presented + (k.drawn ? 1 : 0));
    part.position += Vector2{5, 3};  // on from where it stands
    ASSERT_EQ(show(), "");
    EXPECT_EQ(partial.backend->framesDrawnWhole(), 1u);
  }
}

// A panel lies over a see-through shade of one colour that covers the screen (or, with edges between
// pixels, part of it); what moves beneath is drawn again in part, and looks as a whole redraw draws it.
TEST_F(PartialRedrawTest, ASpriteMovingUnderAPanelsShadeIsDrawnAgainInPart) {
  Screen partial(font, true), whole(font, false);
  auto bg = Sprite(SpriteOver(Pattern(kW, kH, 7, true)), {0, 0}, {kW, kH});
  bg.pivot = {0, 0};
  auto fairy = Sprite(SpriteOver(Pattern(20, 24, 8, false)), {60.3f, 200.6f}, {20, 24});
  DrawCommand shade;
  shade.kind = DrawCommand::Kind::Rect;
  shade.pivot = {0, 0};
  shade.color = Color(0.2f, 0.15f, 0.2f, 0.45f);
  DrawCommand inner = shade;  // edges between pixels
  inner.position = {30.4f, 150.7f};
  inner.size = {90.3f, 80.2f};
  inner.color = Color(0.9f, 0.2f, 0.1f, 0.3f);
  auto panel = Sprite(SpriteOver(Pattern(60, 40, 9, true)), {100, 100}, {60, 40});
  for (const Vector2 full : {Vector2{kW, kH}, Vector2{kW - 0.5f, kH - 0.25f}}) {
    shade.size = full;
    std::uint64_t drawnWhole = 0;
    for (int frame = 0; frame < 60; ++frame) {
      fairy.position += Vector2{frame % 2 ? 0.7f : 1.3f, frame % 3 ? -0.4f : 0.9f};
      for (Screen* s : {&partial, &whole}) {
        s->backend->BeginFrame(Color::black());
        s->backend->Draw({bg, fairy, shade, inner, panel});
        s->backend->EndFrame();
      }
      ASSERT_EQ(Difference(partial.Shown(), whole.Shown(), kW + 20), "") << "frame " << frame;
      if (frame < 3) {  // the first frames settle the textures
        drawnWhole = partial.backend->framesDrawnWhole();
        continue;
      }
      ASSERT_EQ(partial.backend->framesDrawnWhole(), drawnWhole) << "frame " << frame << " was drawn whole";
      long long area = 0;
      for (const SDL_Rect& r : partial.backend->lastDirty())
        area += static_cast<long long>(r.w) * r.h;
      EXPECT_LE(area, 2 * 26 * 30) << "frame " << frame;
    }
  }
}

TEST_F(PartialRedrawTest, TheWholeFrameIsDrawnAfterAResizeASceneLoadAndALargeChange) {
  Screen screen(font, true);
  auto bg = Sprite(SpriteOver(Pattern(kW, kH, 5, true)), {0, 0}, {kW, kH});
  bg.pivot = {0, 0};
  auto dot = Sprite(SpriteOver(Pattern(8, 8, 6, true)), {50, 50}, {8, 8});
  auto show = [&] {
    screen.backend->BeginFrame(Color::black());
    screen.backend->Draw({bg, dot});
    screen.backend->EndFrame();
  };
  show();
  EXPECT_EQ(screen.backend->framesDrawnWhole(), 1u);
  dot.position.x += 10;
  show();
  EXPECT_EQ(screen.backend->framesDrawnWhole(), 1u);
  ASSERT_EQ(screen.backend->lastDirty().size(), 1u);  // the dot before and after, as one rectangle
  const SDL_Rect r = screen.backend->lastDirty()[0];
  EXPECT_LE(r.w * r.h, 30 * 14);
  screen.backend->SceneLoaded();
  show();
  EXPECT_EQ(screen.backend->framesDrawnWhole(), 2u);
  screen.area = {10, 0, kW - 10, kH};
  show();
  EXPECT_EQ(screen.backend->framesDrawnWhole(), 3u);
  bg.position.x += 1;  // the whole background moves
  show();
  EXPECT_EQ(screen.backend->framesDrawnWhole(), 4u);
  show();  // nothing changed: nothing drawn
  EXPECT_EQ(screen.backend->framesDrawnWhole(), 4u);
  EXPECT_EQ(screen.backend->framesPresented(), 5u);
}

}  // namespace
