/*
 * Turns 24-bit RGB pictures into PNG, in memory or on disk, and PNG bytes back into RGBA textures.
 * The in-memory encoder feeds libpng row by row, while the decoder and the file writer go through
 * SDL_image and temporary SDL surfaces. The functions share no state; each reports failure through
 * error and an empty, null or false result.
 */
#include "platform/sdl/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>
#include <system_error>

#include "platform/engine/image_conversion.h"

namespace sdl {

std::string EncodePng(const engine::RgbImage& image, std::string& error) {
  // A 100 x 50 picture needs at least 15000 bytes; the product is widened first so that it is not
  // computed in int.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 3) {
    error = "empty picture";
    return {};
  }
  // libpng, the library SDL_image writes PNG with, but at the fast end of its compression: a screenshot
  // is taken while the player waits.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "cannot start the PNG encoder";
    return {};
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(image.width) * image.height);
  // With no error handler given, libpng reports errors by jumping back here, so this must precede
  // the writing calls. The string is built before it, so it outlives the jump and is destroyed
  // normally.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "PNG encoding failed";
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
      },
      [](png_structp) {});
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png,
                  const_cast<png_bytep>(image.pixels.data() + static_cast<std::size_t>(y) * image.width * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::shared_ptr<engine::Texture> DecodePng(std::string_view bytes, std::string& error) {
  int w = 0, h = 0;
  if (!engine::png::CheckStructure(bytes, w, h, error)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw != nullptr ? IMG_LoadPNG_RW(rw) : nullptr;
  // The loader leaves the stream open, so it is closed here whether or not loading worked.
  if (rw != nullptr) SDL_RWclose(rw);
  if (loaded == nullptr) {
    error = IMG_GetError();
    return nullptr;
  }
  // Palette, grey and RGB files all end up with four bytes a pixel, in the order R, G, B, A.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  auto texture = std::make_shared<engine::Texture>();
  texture->width = rgba->w;
  texture->height = rgba->h;
  texture->channels = 4;
  texture->pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Surface rows lie pitch bytes apart, which may exceed width * 4; copying row by row leaves out
  // that padding.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(texture->pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

bool WritePng(const engine::RgbImage& image, const std::filesystem::path& file, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 3) {
    error = "empty picture";
    return false;
  }
  // The surface borrows the picture's pixels without copying them, so the picture must outlive it.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(image.pixels.data()), image.width,
                                         image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) {
    error = SDL_GetError();
    return false;
  }
  std::filesystem::path temp = file;
  // Appended to the whole name: shot.png is first written as shot.png.part.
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
    // The message is taken before the removal, which overwrites ec.
    error = ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace sdl
