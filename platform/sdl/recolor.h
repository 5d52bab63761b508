#pragma once

#include <array>
#include <cstdint>

namespace sdl {

// A colour matrix in fixed point: row-major 3 x 3, 1.0 = 1 << kRecolorShift.
inline constexpr int kRecolorShift = 12;
using RecolorMatrix = std::array<std::int32_t, 9>;

// True when "_Hue" and "_Sat" leave the colours as they are (hue a multiple of 360, saturation 1).
bool IsNeutralRecolor(float hueDegrees, float saturation);

// The matrix that rotates hue by hueDegrees around the grey axis (luminance kept), then scales saturation
// by saturation (0 = grey, 1 = unchanged).
RecolorMatrix HueSaturationMatrix(float hueDegrees, float saturation);

// Applies the matrix to every pixel of an RGBA8888 image in place (byte order R, G, B, A; alpha kept).
// pitch is the distance between rows in bytes.
void Recolor(std::uint8_t* pixels, int width, int height, int pitch, const RecolorMatrix& m);

}  // namespace sdl
