/*
 * Converts between engine textures and compressed pictures in memory: PNG through libpng for
 * writing and SDL_image for reading, and JPEG through SDL_image for writing only. Both encoders
 * first check the texture with Fits, then collect their output in a string, libpng through a write
 * callback and SDL_image through the stream StringWriter builds. Failures give an empty string or
 * a null texture, with the reason in error.
 */
#include "platform/sdl/png_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>

namespace sdl {
namespace {

// Guards the raw pointer reads of both encoders. Multiplying as size_t keeps large sizes from
// overflowing int; a buffer longer than needed passes.
bool Fits(const engine::Texture& t) {
  return t.width > 0 && t.height > 0 && (t.channels == 3 || t.channels == 4) &&
         t.pixels.size() >= static_cast<std::size_t>(t.width) * t.height * t.channels;
}

// An SDL stream that appends what is written to a string.
SDL_RWops* StringWriter(std::string& out) {
  // The stream keeps only the address of out, so the string must outlive it.
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    const auto size = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    // Writing only appends, so the position is always the end: asking for it works, moving
    // elsewhere fails.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
    return SDL_SetError("the picture is written in one pass");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not of bytes.
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

std::string LibPngCodec::Encode(const engine::Texture& picture, std::string& error) const {
  if (!Fits(picture)) {
    error = "empty picture";
    return {};
  }
  // With no error handlers given, libpng reports a failure by jumping to the setjmp point below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    // Covers both failures, since libpng accepts a null png here.
    png_destroy_write_struct(&png, nullptr);
    error = "cannot start the PNG encoder";
    return {};
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(picture.width) * picture.height);
  // Returns 0 when first reached and non-zero when libpng jumps back on an error. The string is
  // built before this point, so the jump does not skip its destructor.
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
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
               8, picture.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Level 1 is zlib's fastest, at the price of larger output; fixing the Sub filter spares libpng
  // from trying several on each row.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  // Texture rows are packed without padding: 100 RGB pixels take 300 bytes.
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * picture.channels;
  for (int y = 0; y < picture.height; ++y)
    png_write_row(png, const_cast<png_bytep>(picture.pixels.data() + static_cast<std::size_t>(y) * rowBytes));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::shared_ptr<engine::Texture> LibPngCodec::Decode(std::string_view bytes, std::string& error) const {
  int w = 0, h = 0;
  if (!engine::png::CheckStructure(bytes, w, h, error)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw != nullptr ? IMG_LoadPNG_RW(rw) : nullptr;
  // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not loading worked.
  if (rw != nullptr) SDL_RWclose(rw);
  if (loaded == nullptr) {
    error = IMG_GetError();
    return nullptr;
  }
  // RGBA32 means bytes in the order R, G, B, A on any machine, so every decoded texture has four
  // channels, even from an RGB file.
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
    // Copied row by row because the surface's pitch may exceed width * 4, while the texture has no
    // gaps.
    std::memcpy(texture->pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

const engine::PngCodec& LibPng() {
  static const LibPngCodec codec;
  return codec;
}

std::string EncodeJpeg(const engine::Texture& picture, int quality, std::string& error) {
  if (!Fits(picture)) {
    error = "empty picture";
    return {};
  }
  // The surface borrows the texture's pixels, and freeing it leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(picture.pixels.data()), picture.width, picture.height, picture.channels * 8,
      picture.width * picture.channels,
      picture.channels == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    error = SDL_GetError();
    return {};
  }
  std::string out;
  SDL_RWops* rw = StringWriter(out);
  // The 1 hands the stream over to be closed by SDL_image; the bytes stay in out.
  const bool written = rw != nullptr && IMG_SaveJPG_RW(surface, rw, 1, quality) == 0;
  SDL_FreeSurface(surface);
  if (!written) {
    error = std::string("JPEG encoding failed: ") + SDL_GetError();
    return {};
  }
  return out;
}

}  // namespace sdl
