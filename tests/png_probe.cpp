// Prints "width height colours" of a PNG (colours counted up to 1000), for the smoke test.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <unordered_set>

// Exits with 2 on wrong usage, 1 when the image cannot be loaded or converted, and 0 after
// printing.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png_probe FILE.png\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (loaded == nullptr) {
    std::fprintf(stderr, "%s\n", IMG_GetError());
    return 1;
  }
  // Converting to four bytes per pixel lets one loop handle every PNG format. Alpha is part of the
  // value, so equal colours with different alpha count separately.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgb == nullptr) return 1;
  std::unordered_set<Uint32> colours;
  for (int y = 0; y < rgb->h && colours.size() < 1000; ++y) {
    // Rows are pitch bytes apart, which may be more than w * 4.
    const auto* row = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch;
    for (int x = 0; x < rgb->w && colours.size() < 1000; ++x) {
      Uint32 c = 0;
      std::memcpy(&c, row + x * 4, 4);
      colours.insert(c);
    }
  }
  std::printf("%d %d %zu\n", rgb->w, rgb->h, colours.size());
  SDL_FreeSurface(rgb);
  return 0;
}
