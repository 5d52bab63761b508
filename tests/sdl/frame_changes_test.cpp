// Deciding what of a frame to draw again, without a window: commands and their footprints by hand.
#include "platform/sdl/frame_changes.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/screen_rect.h"

namespace {

using engine::DrawCommand;

constexpr SDL_Rect kScreen{0, 0, 540, 960};

struct Frame {
  std::vector<DrawCommand> commands;
  std::vector<sdl::Footprint> footprints;
  void Add(float x, SDL_Rect bounds, bool clipSafe = true) {
    DrawCommand c;
    c.position = {x, 0};
    commands.push_back(c);
    footprints.push_back({1, 0, bounds, clipSafe});
  }
};

TEST(FrameChanges, WhatMovedTurnedOrWasReorderedIsAllThatIsDrawnAgain) {
  Frame shown;
  shown.Add(0, kScreen);  // a wallpaper
  for (int i = 0; i < 6; ++i)
    shown.Add(10.f + i, {40 + i * 80, 100, 20, 20});
  shown.Add(99, {300, 600, 120, 120}, false);  // a turned drawing, drawn whole or not at all

  // Nothing changed: nothing to draw.
  auto same = sdl::ChangedRects(shown.commands, shown.footprints, shown.commands, shown.footprints, kScreen);
  ASSERT_TRUE(same.has_value());
  EXPECT_TRUE(same->empty());

  // One small drawing moves: one rectangle around where it was and where it is.
  Frame next = shown;
  next.commands[2].position.x += 5;
  next.footprints[2].bounds = {125, 100, 20, 20};
  auto moved = sdl::ChangedRects(shown.commands, shown.footprints, next.commands, next.footprints, kScreen);
  ASSERT_TRUE(moved.has_value());
  ASSERT_EQ(moved->size(), 1u);
  EXPECT_TRUE(sdl::rect::Contains((*moved)[0], {120, 100, 25, 20}));
  EXPECT_LE(sdl::rect::Area((*moved)[0]), 40 * 30);

  // Two drawings change places in the order: only theirs are drawn again, not all that follow.
  next = shown;
  std::swap(next.commands[3], next.commands[4]);
  std::swap(next.footprints[3], next.footprints[4]);
  auto swapped = sdl::ChangedRects(shown.commands, shown.footprints, next.commands, next.footprints, kScreen);
  ASSERT_TRUE(swapped.has_value());
  for (const SDL_Rect& r : *swapped)
    EXPECT_FALSE(sdl::rect::Overlap(r, {440, 100, 20, 20}));  // the last small one is left alone

  // A change that touches the turned drawing takes all of it in.
  next = shown;
  next.commands[6].position.x += 1;
  next.footprints[6].bounds = {290, 590, 20, 20};
  auto touched = sdl::ChangedRects(shown.commands, shown.footprints, next.commands, next.footprints, kScreen);
  ASSERT_TRUE(touched.has_value());
  bool whole = false;
  for (const SDL_Rect& r : *touched)
    whole = whole || sdl::rect::Contains(r, {300, 600, 120, 120});
  EXPECT_TRUE(whole);

  // The wallpaper changes: the whole frame is cheaper than any rectangles.
  next = shown;
  next.commands[0].color.r = 0.5f;
  EXPECT_FALSE(sdl::ChangedRects(shown.commands, shown.footprints, next.commands, next.footprints, kScreen)
                   .has_value());
}

TEST(FrameChanges, PixelsOfTheSameLookThatChangedCountAsAChange) {
  Frame shown;
  shown.Add(0, {0, 0, 30, 30});
  Frame next = shown;
  next.footprints[0].version = 2;  // new run-time pixels behind an equal command
  auto changed = sdl::ChangedRects(shown.commands, shown.footprints, next.commands, next.footprints, kScreen);
  ASSERT_TRUE(changed.has_value());
  EXPECT_EQ(changed->size(), 1u);
  next = shown;
  next.footprints[0].textureId = 7;  // the exact-size texture replaced the stretched one
  changed = sdl::ChangedRects(shown.commands, shown.footprints, next.commands, next.footprints, kScreen);
  ASSERT_TRUE(changed.has_value());
  EXPECT_EQ(changed->size(), 1u);
}

}  // namespace
