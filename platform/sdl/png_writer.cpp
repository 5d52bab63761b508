#include "platform/sdl/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <system_error>

#include "platform/engine/image_conversion.h"

namespace sdl {
namespace {

// An SDL stream that appends what is written to a string.
SDL_RWops* StringWriter(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
    // Only "where am I" is asked of a writer.
    if (whence != RW_SEEK_CUR) return SDL_SetError("seek on a PNG writer");
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* p, size_t size, size_t n) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
    return n;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

std::string EncodePng(const engine::RgbImage& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 3) {
    error = "empty picture";
    return {};
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(image.pixels.data()), image.width,
                                         image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) {
    error = SDL_GetError();
    return {};
  }
  std::string out;
  SDL_RWops* rw = StringWriter(out);
  const bool saved = rw != nullptr && IMG_SavePNG_RW(surface, rw, 1) == 0;
  SDL_FreeSurface(surface);
  if (!saved) {
    error = IMG_GetError();
    return {};
  }
  return out;
}

std::shared_ptr<engine::Texture> DecodePng(std::string_view bytes, std::string& error) {
  int w = 0, h = 0;
  if (!engine::png::CheckStructure(bytes, w, h, error)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw != nullptr ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw != nullptr) SDL_RWclose(rw);
  if (loaded == nullptr) {
    error = IMG_GetError();
    return nullptr;
  }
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
