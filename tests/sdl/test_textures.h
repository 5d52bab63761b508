#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/engine/sprite.h"

namespace sdl_test {

// A texture of w x h pixels (RGBA), each from a function of (x, y from the top).
template <typename F>
std::shared_ptr<engine::Texture> MakeTexture(int w, int h, F colour) {
  auto t = std::make_shared<engine::Texture>();
  t->width = w;
  t->height = h;
  t->channels = 4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::array<std::uint8_t, 4> c = colour(x, y);
      t->pixels.insert(t->pixels.end(), c.begin(), c.end());
    }
  }
  return t;
}

}  // namespace sdl_test
