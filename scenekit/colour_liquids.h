#pragma once

// The colour liquids of the shop's special goods, by item id: what the home scene pours over the fairy and
// the shop previews on it.

#include "platform/engine/math.h"

namespace colour_liquids {

struct Liquid {
  int id;                   // item id (column 0 of the item table)
  const char* sprite;       // the bottle, under "sonota/"
  const char* color;        // Character::color it gives; "" takes the colour away
  bool tintsParticles;      // the pouring sparkles take the particles colour
  engine::Color particles;  // the sparkles' start colour
};

inline constexpr Liquid kLiquids[] = {
    {5, "rikidaka", "赤", true, {1, 0.8f, 0.9f, 1}},
    {6, "rikidao", "青", true, {0.8f, 0.9f, 1, 1}},
    {7, "rikidkiiro", "黄", true, {1, 1, 0.8f, 1}},
    {8, "rikidmurasaki", "紫", true, {0.9f, 0.7f, 1, 1}},
    {9, "rikidmidori", "緑", true, {0.9f, 1, 0.9f, 1}},
    {10, "rikidhai", "灰", true, {0.9f, 0.9f, 0.9f, 1}},
    {11, "rikidbreach", "", false, {}},
    {13, "rikidpink", "桃", true, {1, 0.7f, 0.9f, 1}},
    {14, "rikidorange", "橙", true, {1, 0.7f, 0.4f, 1}},
};

// The liquid with item id, or nullptr when id is no colour liquid.
constexpr const Liquid* Find(int id) {
  for (const Liquid& l : kLiquids)
    if (l.id == id) return &l;
  return nullptr;
}

}  // namespace colour_liquids
