#pragma once

#include <cstdint>
#include <vector>

// Turning (and scaling) an image on the CPU with bilinear filtering, for the textures the desktop renderer
// makes of turned sprites: the edges come out as smooth as an upright sprite's, which SDL's triangles
// (nearest pixel) cannot give.
namespace sdl {

// Pixels as SDL's ARGB8888 (straight alpha), rows from the top.
struct ArgbImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// Where the source image's corners land in the new image: its top-left at origin, its top edge along
// right (to the top-right corner) and its left edge along down (to the bottom-left corner), in pixels of
// the new image from its top-left.
struct ImagePlacement {
  double originX = 0, originY = 0;
  double rightX = 1, rightY = 0;
  double downX = 0, downY = 1;
};

// An image made ready to be turned again and again: its pixels with premultiplied alpha (so that clear
// neighbours add no colour), with a clear pixel all round. Empty (no pixels) when the image is.
struct TurnSource {
  struct Pixel {
    float a = 0, r = 0, g = 0, b = 0;
  };
  int width = 0, height = 0;
  std::vector<Pixel> padded;  // (width + 2) x (height + 2)
};
TurnSource ReadyToTurn(const ArgbImage& image);

// An image of width x height with the source drawn at the placement, every pixel sampled bilinearly from
// the source (transparent outside it). Empty when the sizes are not positive or the placement is flat.
ArgbImage PlaceImage(const ArgbImage& source, const ImagePlacement& placement, int width, int height);
// The same from a source made ready once, for the many turns of one image.
ArgbImage PlaceImage(const TurnSource& source, const ImagePlacement& placement, int width, int height);

}  // namespace sdl
