/*
 * Checks how raw SDL events and window geometry become engine input. The first tests call the pure
 * geometry functions: one fits a 9:16 area into an output, the other carries a game box into
 * window points. The rest build SDL events by hand and pass them to a translator whose geometry
 * was set beforehand, then compare the engine events that come out. The translator remembers held
 * buttons, fingers and pause state between events, so the order within a sequence is part of each
 * expectation.
 */
#include "platform/sdl/input_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::InputEvent;
using Type = engine::InputEvent::Type;

// The area is the largest whole-pixel 9:16 box that fits. At 1080 x 960 the height allows a width
// of 540, and the spare 540 pixels split into bars of 270. An empty output must give an empty
// area.
TEST(Letterbox, KeepsNineBySixteenCentred) {
  struct Case {
    int w, h;
    sdl::ScreenArea area;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},      // exact
      {1080, 960, {270, 0, 540, 960}},   // wide: bars left and right
      {540, 1200, {0, 120, 540, 960}},   // tall: bars above and below
      {1081, 1920, {0, 0, 1080, 1920}},  // a pixel too wide rounds into the bars
      {0, 960, {0, 0, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sdl::Letterbox(c.w, c.h), c.area) << c.w << "x" << c.h;
}

// The input method's window goes where the caret is drawn: a caret box of the game's pixels lands in the
// window's points under the bars and the screen's scale, and a pointer there reads as that box again.
TEST(ToWindowPoints, PutsAGameBoxWhereTheWindowShowsIt) {
  // The caret is in game pixels with y going up from the bottom, the window box in points with y
  // going down from the top. In the doubled case x is (540 + 200) / 2 = 370, and y is (1920 -
  // (1720 + 80)) / 2 = 60. Rounding outward keeps the whole caret covered: x from 100.5 to 103
  // becomes 100 to 103.
  struct Case {
    const char* what;
    int outputW, outputH;
    float scale;
    engine::Rect caret;
    sdl::WindowBox window;
  } cases[] = {
      {"exact", 540, 960, 1, {100, 860, 3, 40}, {100, 60, 3, 40}},
      {"bars left and right", 1080, 960, 1, {100, 860, 3, 40}, {370, 60, 3, 40}},
      {"bars above and below", 540, 1200, 1, {100, 860, 3, 40}, {100, 180, 3, 40}},
      {"doubled screen", 2160, 1920, 2, {200, 1720, 6, 80}, {370, 60, 3, 40}},
      {"half pixels round outward", 540, 960, 1, {100.5f, 860.25f, 2.5f, 39.5f}, {100, 60, 3, 40}},
      {"a caret at the bottom edge", 540, 960, 1, {0, 0, 3, 40}, {0, 920, 3, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const sdl::ScreenArea area = sdl::Letterbox(c.outputW, c.outputH);
    const sdl::WindowBox w = sdl::ToWindowPoints(area, c.scale, c.scale, c.caret);
    EXPECT_EQ(w, c.window) << w.x << "," << w.y << " " << w.width << "x" << w.height;
    sdl::InputTranslator t;
    // The translator takes the area in output pixels but the window's size in points, hence the
    // division by the scale.
    t.SetGeometry(area, static_cast<int>(c.outputW / c.scale), static_cast<int>(c.outputH / c.scale), c.scale,
                  c.scale);
    // The box's top-left corner in the window is the caret's y plus its height in the game,
    // because y is flipped. Outward rounding can move an edge by up to one point, which is `scale`
    // pixels, so that is the tolerance.
    const engine::Vector2 topLeft = t.FromWindow(static_cast<float>(w.x), static_cast<float>(w.y));
    EXPECT_NEAR(topLeft.x, c.caret.x, c.scale);
    EXPECT_NEAR(topLeft.y, c.caret.y + c.caret.height, c.scale);
  }
}

// SDL_Event is a union, so the coordinates must go into the member that matches the type. The
// motion's button state stays zero, so a drag is known only from the button event fed before it.
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event Window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

// SDL's modifier state is global to the process, so it is cleared on both sides of each test to
// keep a held Ctrl from leaking into the next.
class InputTranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetModState(KMOD_NONE);
    // A 1080 x 960 point window on a doubled screen: the game's area is 540 x 960 pixels... at 2x.
    t.SetGeometry(sdl::Letterbox(2160, 1920), 1080, 960, 2, 2);
  }
  void TearDown() override { SDL_SetModState(KMOD_NONE); }
  // Returns only the events of this call, while `t` keeps its state, so a test can carry one drag
  // across several calls.
  std::vector<InputEvent> Feed(std::initializer_list<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (const auto& e : events)
      t.Translate(e, out);
    return out;
  }
  sdl::InputTranslator t;
};

TEST_F(InputTranslatorTest, MouseIsFingerZeroInGamePixelsFromTheBottom) {
  // Area: x 540..1620 of 2160 output pixels, full height 1920.
  const auto out = Feed({Mouse(SDL_MOUSEMOTION, 500, 100), Mouse(SDL_MOUSEBUTTONDOWN, 270, 0),
                         Mouse(SDL_MOUSEMOTION, 540, 480), Mouse(SDL_MOUSEBUTTONUP, 810, 960),
                         Mouse(SDL_MOUSEMOTION, 10, 10)});
  ASSERT_EQ(out.size(), 3u);  // no hover moves before or after
  EXPECT_EQ(out[0].type, Type::PointerDown);
  EXPECT_EQ(out[0].pointerId, 0);
  // Window point (270, 0) is output pixel (540, 0): the area's left edge and its top, hence x 0
  // and y 1920.
  EXPECT_EQ(out[0].position, (engine::Vector2{0, 1920}));
  EXPECT_EQ(out[1].type, Type::PointerMove);
  EXPECT_EQ(out[1].position, (engine::Vector2{540, 960}));
  EXPECT_EQ(out[2].type, Type::PointerUp);
  EXPECT_EQ(out[2].position, (engine::Vector2{1080, 0}));
}

TEST_F(InputTranslatorTest, TheWheelScrollsWhereThePointerIsInNotchesAsTheWheelTurns) {
  auto wheel = [](int x, int y, float notches, Uint32 direction) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    // The fraction is only in `preciseY`; the whole-number `y` beside it cuts -1.5 to -1, so the
    // expected -1.5 shows which one is read.
    e.wheel.preciseY = notches;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.direction = direction;
    return e;
  };
  SDL_Event synth = wheel(0, 0, 1, SDL_MOUSEWHEEL_NORMAL);
  synth.wheel.which = SDL_TOUCH_MOUSEID;
  // No button is held: the wheel needs none.
  const auto out =
      Feed({wheel(540, 480, -1.5f, SDL_MOUSEWHEEL_NORMAL), wheel(270, 0, 1, SDL_MOUSEWHEEL_FLIPPED), synth});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, Type::Wheel);
  EXPECT_EQ(out[0].position, (engine::Vector2{540, 960}));
  EXPECT_EQ(out[0].wheel, (engine::Vector2{0, -1.5f}));
  EXPECT_EQ(out[1].position, (engine::Vector2{0, 1920}));
  EXPECT_EQ(out[1].wheel, (engine::Vector2{0, -1}));  // natural scrolling turned back
}

TEST_F(InputTranslatorTest, CtrlDragAddsAMirroredSecondFinger) {
  // Set without a key event, so the button press has to look at SDL's modifier state itself. It
  // stays set to the end of the test, so the later lift and return of the second finger must come
  // from the key events.
  SDL_SetModState(KMOD_LCTRL);
  const auto down = Feed({Mouse(SDL_MOUSEBUTTONDOWN, 270 + 100, 200)});
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[0].position, (engine::Vector2{200, 1520}));
  EXPECT_EQ(down[1].type, Type::PointerDown);
  EXPECT_EQ(down[1].pointerId, 1);
  // The second finger is the first one mirrored through the area's centre: (200, 1520) in 1080 x
  // 1920 gives (880, 400).
  EXPECT_EQ(down[1].position, (engine::Vector2{1080 - 200, 1920 - 1520}));

  const auto move = Feed({Mouse(SDL_MOUSEMOTION, 270 + 150, 200)});
  ASSERT_EQ(move.size(), 2u);
  EXPECT_EQ(move[1].pointerId, 1);
  EXPECT_EQ(move[1].position, (engine::Vector2{1080 - 300, 400}));

  // Letting go of Ctrl lifts the second finger; the mouse drags on alone.
  const auto release = Feed({Key(SDL_KEYUP, SDLK_LCTRL), Mouse(SDL_MOUSEMOTION, 270 + 160, 200)});
  ASSERT_EQ(release.size(), 2u);
  EXPECT_EQ(release[0].type, Type::PointerUp);
  EXPECT_EQ(release[0].pointerId, 1);
  EXPECT_EQ(release[1].pointerId, 0);

  // Ctrl again mid-drag puts it back; the button going up lifts both.
  const auto again = Feed({Key(SDL_KEYDOWN, SDLK_RCTRL), Mouse(SDL_MOUSEBUTTONUP, 270 + 160, 200)});
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[0].type, Type::PointerDown);
  EXPECT_EQ(again[1].type, Type::PointerUp);
  EXPECT_EQ(again[1].pointerId, 1);
  EXPECT_EQ(again[2].type, Type::PointerUp);
  EXPECT_EQ(again[2].pointerId, 0);
  // Ctrl alone without a drag adds nothing.
  EXPECT_TRUE(Feed({Key(SDL_KEYDOWN, SDLK_LCTRL)}).empty());
}

// SDL's finger ids are arbitrary, so they are mapped to small ones: 77 takes 0, 12 takes 1, and 5
// takes 0 once 77 is up. Lifting 99, which never went down, must give no event.
TEST_F(InputTranslatorTest, FingersTakeTheLowestFreeIdsAndSynthesisedMouseIsIgnored) {
  SDL_Event synth = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  synth.button.which = SDL_TOUCH_MOUSEID;
  const auto out =
      Feed({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), synth, Finger(SDL_FINGERDOWN, 12, 0.25f, 1.f),
            Finger(SDL_FINGERUP, 77, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.f),
            Finger(SDL_FINGERMOTION, 12, 0.5f, 1.f), Finger(SDL_FINGERUP, 99, 0, 0)});
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].pointerId, 0);
  EXPECT_EQ(out[0].position, (engine::Vector2{540, 960}));  // the window's centre
  EXPECT_EQ(out[1].pointerId, 1);
  // A quarter of 1080 points is 270, or pixel 540, the area's left edge; a y of 1 is the bottom.
  EXPECT_EQ(out[1].position, (engine::Vector2{0, 0}));
  EXPECT_EQ(out[2].type, Type::PointerUp);
  EXPECT_EQ(out[2].pointerId, 0);
  EXPECT_EQ(out[3].type, Type::PointerDown);
  EXPECT_EQ(out[3].pointerId, 0);  // freed id reused
  EXPECT_EQ(out[4].type, Type::PointerMove);
  EXPECT_EQ(out[4].pointerId, 1);
}

// Escape and the Android back key both arrive as Escape, and a held Escape counts once. The plain
// letter key gives nothing, since characters come through the text event.
TEST_F(InputTranslatorTest, BackKeysAndTypedText) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "あい", sizeof(text.text.text));
  const auto out = Feed({Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_ESCAPE, true),
                         Key(SDL_KEYUP, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_AC_BACK), text,
                         Key(SDL_KEYDOWN, SDLK_BACKSPACE, true), Key(SDL_KEYDOWN, SDLK_a)});
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].type, Type::KeyDown);
  EXPECT_EQ(out[0].key, engine::KeyCode::Escape);
  EXPECT_EQ(out[1].type, Type::KeyUp);
  EXPECT_EQ(out[2].key, engine::KeyCode::Escape);
  EXPECT_EQ(out[3].type, Type::Text);
  EXPECT_EQ(out[3].text, "あい");
  EXPECT_EQ(out[4].key, engine::KeyCode::Backspace);  // held backspace keeps deleting
}

// Losing focus pauses, and minimising after that adds nothing. Restoring alone does not resume,
// because focus is still away; the first focus gain does, and the second is silent.
TEST_F(InputTranslatorTest, MinimiseAndFocusPauseOnceAndResumeWhenBoth) {
  const auto out = Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
                         Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
                         Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, Type::Pause);
  EXPECT_EQ(out[1].type, Type::Resume);
  EXPECT_FALSE(t.paused());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const auto q = Feed({quit});
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].type, Type::Quit);
}

}  // namespace
