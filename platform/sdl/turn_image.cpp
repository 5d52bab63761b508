#include "platform/sdl/turn_image.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

// A pixel with premultiplied alpha, so that transparent neighbours add no colour.
struct Premultiplied {
  float a = 0, r = 0, g = 0, b = 0;
};

Premultiplied Fetch(const ArgbImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
  const std::uint32_t p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
  const float a = static_cast<float>(p >> 24) / 255.f;
  return {a, a * static_cast<float>(p >> 16 & 0xff), a * static_cast<float>(p >> 8 & 0xff),
          a * static_cast<float>(p & 0xff)};
}

}  // namespace

ArgbImage PlaceImage(const ArgbImage& source, const ImagePlacement& at, int width, int height) {
  ArgbImage out;
  if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0 ||
      source.pixels.size() < static_cast<std::size_t>(source.width) * source.height) {
    return out;
  }
  // From the new image back to the source: unit steps along the two edges, then the source's pixels.
  const double det = at.rightX * at.downY - at.rightY * at.downX;
  if (!(std::fabs(det) > 1e-9)) return out;
  const double ix = at.downY / det, iy = -at.downX / det;    // d(s)/dx, d(s)/dy
  const double jx = -at.rightY / det, jy = at.rightX / det;  // d(t)/dx, d(t)/dy
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double dx = x + 0.5 - at.originX, dy = y + 0.5 - at.originY;
      const double s = ix * dx + iy * dy, t = jx * dx + jy * dy;  // 0..1 across the source
      if (s < -1 || s > 2 || t < -1 || t > 2) continue;
      const double fx = s * source.width - 0.5, fy = t * source.height - 0.5;
      const double x0 = std::floor(fx), y0 = std::floor(fy);
      if (x0 < -1 || y0 < -1 || x0 >= source.width || y0 >= source.height) continue;
      const float wx = static_cast<float>(fx - x0), wy = static_cast<float>(fy - y0);
      const int sx = static_cast<int>(x0), sy = static_cast<int>(y0);
      const Premultiplied p00 = Fetch(source, sx, sy), p10 = Fetch(source, sx + 1, sy);
      const Premultiplied p01 = Fetch(source, sx, sy + 1), p11 = Fetch(source, sx + 1, sy + 1);
      auto mix = [&](float Premultiplied::*c) {
        return (p00.*c * (1 - wx) + p10.*c * wx) * (1 - wy) + (p01.*c * (1 - wx) + p11.*c * wx) * wy;
      };
      const float a = mix(&Premultiplied::a);
      if (a <= 0.5f / 255) continue;
      auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0l, 255l)); };
      out.pixels[static_cast<std::size_t>(y) * width + x] =
          byte(a * 255) << 24 | byte(mix(&Premultiplied::r) / a) << 16 |
          byte(mix(&Premultiplied::g) / a) << 8 | byte(mix(&Premultiplied::b) / a);
    }
  }
  return out;
}

}  // namespace sdl
