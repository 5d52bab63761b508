#include "platform/sdl/recolor.h"

#include <cmath>

namespace sdl {
namespace {

// Luminance weights of the grey axis.
constexpr double kR = 0.213, kG = 0.715, kB = 0.072;

using Matrix = std::array<double, 9>;

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      out[r * 3 + c] = a[r * 3] * b[c] + a[r * 3 + 1] * b[3 + c] + a[r * 3 + 2] * b[6 + c];
    }
  }
  return out;
}

std::uint8_t ClampByte(std::int32_t v) {
  v = (v + (1 << (kRecolorShift - 1))) >> kRecolorShift;
  return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

}  // namespace

bool IsNeutralRecolor(float hueDegrees, float saturation) {
  return std::fmod(std::fabs(hueDegrees), 360.f) < 0.01f && std::fabs(saturation - 1.f) < 0.0005f;
}

RecolorMatrix HueSaturationMatrix(float hueDegrees, float saturation) {
  const double a = hueDegrees * M_PI / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  const Matrix hue{
      kR + c * (1 - kR) - s * kR, kG - c * kG - s * kG,          kB - c * kB + s * (1 - kB),
      kR - c * kR + s * 0.143,    kG + c * (1 - kG) + s * 0.140, kB - c * kB - s * 0.283,
      kR - c * kR - s * (1 - kR), kG - c * kG + s * kG,          kB + c * (1 - kB) + s * kB,
  };
  const double t = saturation;
  const Matrix sat{
      kR + (1 - kR) * t, kG - kG * t, kB - kB * t, kR - kR * t,       kG + (1 - kG) * t,
      kB - kB * t,       kR - kR * t, kG - kG * t, kB + (1 - kB) * t,
  };
  const Matrix m = Multiply(sat, hue);
  RecolorMatrix fixed{};
  for (int i = 0; i < 9; ++i)
    fixed[i] = static_cast<std::int32_t>(std::lround(m[i] * (1 << kRecolorShift)));
  return fixed;
}

void Recolor(std::uint8_t* pixels, int width, int height, int pitch, const RecolorMatrix& m) {
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width; ++x, p += 4) {
      if (p[3] == 0) continue;  // invisible: nothing to recolour
      const std::int32_t r = p[0], g = p[1], b = p[2];
      p[0] = ClampByte(m[0] * r + m[1] * g + m[2] * b);
      p[1] = ClampByte(m[3] * r + m[4] * g + m[5] * b);
      p[2] = ClampByte(m[6] * r + m[7] * g + m[8] * b);
    }
  }
}

}  // namespace sdl
