#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/images.h"

namespace testing_support {

// The first 33 bytes of a PNG of w x h pixels (signature and a whole IHDR chunk) and nothing after them:
// what a reader that checks the size before decoding refuses, and any decoder finds cut short.
inline std::string PngHeaderOnly(std::uint32_t w, std::uint32_t h) {
  engine::Texture dot;
  dot.width = dot.height = 1;
  dot.channels = 3;
  dot.pixels = {0, 0, 0};
  std::string bytes = engine::png::EncodePlain(dot);
  bytes.resize(33);
  for (int k = 0; k < 4; ++k) {
    bytes[16 + k] = static_cast<char>(w >> (24 - 8 * k));
    bytes[20 + k] = static_cast<char>(h >> (24 - 8 * k));
  }
  std::uint32_t c = 0xFFFFFFFFu;  // the chunk's CRC-32 over its type and data
  for (int i = 12; i < 29; ++i) {
    c ^= static_cast<unsigned char>(bytes[i]);
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  c ^= 0xFFFFFFFFu;
  for (int k = 0; k < 4; ++k)
    bytes[29 + k] = static_cast<char>(c >> (24 - 8 * k));
  return bytes;
}

}  // namespace testing_support
