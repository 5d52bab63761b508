#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/render_backend.h"

namespace sdl {

// Writes a 24-bit RGB picture as PNG, atomically (a temporary file in the same folder, then a rename).
// False with the reason in error when it cannot.
bool WritePng(const engine::RgbImage& image, const std::filesystem::path& file, std::string& error);

}  // namespace sdl
