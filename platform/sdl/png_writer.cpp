#include "platform/sdl/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

namespace sdl {

bool WritePng(const engine::RgbImage& image, const std::filesystem::path& file, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 3) {
    error = "empty picture";
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(image.pixels.data()), image.width,
                                         image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) {
    error = SDL_GetError();
    return false;
  }
  std::filesystem::path temp = file;
  temp += ".part";
  const bool saved = IMG_SavePNG(surface, temp.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) {
    error = IMG_GetError();
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error = ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace sdl
