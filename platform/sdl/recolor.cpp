#include "platform/sdl/recolor.h"

#include <algorithm>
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

inline std::uint8_t ClampByte(std::int32_t v) {
  v = (v + (1 << (kRecolorShift - 1))) >> kRecolorShift;
  return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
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
  // Straight loop without branches, so that the compiler can work on several pixels at once. Invisible
  // pixels are recoloured too: their colour still shows at the edges when the texture is filtered.
  // The matrix is copied into locals: stores through the byte pointer could otherwise alias it.
  const std::int32_t m0 = m[0], m1 = m[1], m2 = m[2], m3 = m[3], m4 = m[4], m5 = m[5], m6 = m[6], m7 = m[7],
                     m8 = m[8];
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width; ++x, p += 4) {
      const std::int32_t r = p[0], g = p[1], b = p[2];
      p[0] = ClampByte(m0 * r + m1 * g + m2 * b);
      p[1] = ClampByte(m3 * r + m4 * g + m5 * b);
      p[2] = ClampByte(m6 * r + m7 * g + m8 * b);
    }
  }
}

}  // namespace sdl
