#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/render_backend.h"
#include "platform/engine/sprite.h"

namespace sdl {

// PNG bytes of a 24-bit RGB picture through libpng (fast compression); empty, with the reason in error,
// when it cannot.
std::string EncodePng(const engine::RgbImage& image, std::string& error);

// The pixels of one whole PNG (checked first, see engine::png::CheckStructure) as an RGBA texture;
// nullptr with the reason in error otherwise.
std::shared_ptr<engine::Texture> DecodePng(std::string_view bytes, std::string& error);

// Writes a 24-bit RGB picture as PNG, atomically (a temporary file in the same folder, then a rename).
// False with the reason in error when it cannot.
bool WritePng(const engine::RgbImage& image, const std::filesystem::path& file, std::string& error);

}  // namespace sdl
