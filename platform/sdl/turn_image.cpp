#include "platform/sdl/turn_image.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

// A pixel with premultiplied alpha, so that transparent neighbours add no colour.
struct Premultiplied {
  float a = 0, r = 0, g = 0, b = 0;
};

Premultiplied Premultiply(std::uint32_t p) {
  const float a = static_cast<float>(p >> 24) / 255.f;
  return {a, a * static_cast<float>(p >> 16 & 0xff), a * static_cast<float>(p >> 8 & 0xff),
          a * static_cast<float>(p & 0xff)};
}

// floor() of a number well inside the range of a long long, without a call.
double Floor(double v) {
  const double t = static_cast<double>(static_cast<long long>(v));
  return t > v ? t - 1 : t;
}

// A colour or coverage as a byte: rounded half away from zero (as lround) and kept within 0..255.
std::uint32_t Byte(float v) {
  const long long rounded = static_cast<long long>(static_cast<double>(v) + 0.5);
  return static_cast<std::uint32_t>(std::clamp(rounded, 0ll, 255ll));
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
  // The source premultiplied once, with a clear pixel all round so that a sample at an edge needs no test.
  const int paddedWidth = source.width + 2;
  std::vector<Premultiplied> padded(static_cast<std::size_t>(paddedWidth) * (source.height + 2));
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      padded[static_cast<std::size_t>(y + 1) * paddedWidth + x + 1] =
          Premultiply(source.pixels[static_cast<std::size_t>(y) * source.width + x]);
    }
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double dx = x + 0.5 - at.originX, dy = y + 0.5 - at.originY;
      const double s = ix * dx + iy * dy, t = jx * dx + jy * dy;  // 0..1 across the source
      if (s < -1 || s > 2 || t < -1 || t > 2) continue;
      const double fx = s * source.width - 0.5, fy = t * source.height - 0.5;
      const double x0 = Floor(fx), y0 = Floor(fy);
      if (x0 < -1 || y0 < -1 || x0 >= source.width || y0 >= source.height) continue;
      const float wx = static_cast<float>(fx - x0), wy = static_cast<float>(fy - y0);
      const Premultiplied* row = &padded[static_cast<std::size_t>(static_cast<int>(y0) + 1) * paddedWidth +
                                         static_cast<int>(x0) + 1];
      const Premultiplied p00 = row[0], p10 = row[1];
      const Premultiplied p01 = row[paddedWidth], p11 = row[paddedWidth + 1];
      auto mix = [&](float Premultiplied::*c) {
        return (p00.*c * (1 - wx) + p10.*c * wx) * (1 - wy) + (p01.*c * (1 - wx) + p11.*c * wx) * wy;
      };
      const float a = mix(&Premultiplied::a);
      if (a <= 0.5f / 255) continue;
      out.pixels[static_cast<std::size_t>(y) * width + x] =
          Byte(a * 255) << 24 | Byte(mix(&Premultiplied::r) / a) << 16 |
          Byte(mix(&Premultiplied::g) / a) << 8 | Byte(mix(&Premultiplied::b) / a);
    }
  }
  return out;
}

}  // namespace sdl
