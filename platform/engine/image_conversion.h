#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/render_backend.h"
#include "platform/engine/sprite.h"

namespace engine {

// PNG encoding and decoding through the running engine's render backend: the desktop uses its image
// library; without a screen (the null backend, or no engine) a plain encoder writes uncompressed PNG and
// the decoder checks the file whole and gives blank pixels of its size, which nobody sees there.
class ImageConversion {
 public:
  // PNG bytes of the picture (24-bit RGB, no alpha); empty when the picture is empty or cannot be encoded.
  static std::string EncodeToPNG(const RgbImage& image);
  // A new texture from PNG bytes; nullptr, with the reason in error, when the bytes are not one whole PNG
  // of at most kMaxSide pixels a side (missing, truncated, damaged or another format).
  static std::shared_ptr<Texture> LoadImage(std::string_view bytes, std::string* error = nullptr);

  static constexpr int kMaxSide = 8192;
};

namespace png {

// Checks the PNG structure: signature, chunk lengths and checksums, IHDR first with a size within
// ImageConversion::kMaxSide, at least one IDAT, and IEND at the end. False with the reason otherwise.
bool CheckStructure(std::string_view bytes, int& width, int& height, std::string& error);
// Uncompressed (stored deflate) PNG of a 24-bit RGB picture; empty for an empty picture.
std::string EncodePlain(const RgbImage& image);

}  // namespace png

}  // namespace engine
