#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/images.h"

namespace sdl {

// The desktop's PNG codec: libpng writes (fast compression: a screenshot is taken while the player
// waits), SDL_image reads, after the structure was checked (engine::png::CheckStructure), into RGBA.
class LibPngCodec final : public engine::PngCodec {
 public:
  std::string Encode(const engine::Texture& picture, std::string& error) const override;
  std::shared_ptr<engine::Texture> Decode(std::string_view bytes, std::string& error) const override;
};

// The one codec of the process.
const engine::PngCodec& LibPng();

// JPEG bytes of a 3- or 4-channel picture (alpha dropped) at a quality of 0 to 100; empty, with the reason
// in error, when it cannot.
std::string EncodeJpeg(const engine::Texture& picture, int quality, std::string& error);

}  // namespace sdl
