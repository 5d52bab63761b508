/*
 * Implements the interpolation, rounding, angle and bounds helpers.
 */
#include "platform/engine/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}

namespace Mathf {

bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

float Round(float v) {
  // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  return std::nearbyint(v);
}

int RoundToInt(float v) {
  return static_cast<int>(std::nearbyint(v));
}

float WrapAngle(float degrees) {
  float a = std::fmod(degrees + 180.f, 360.f);
  // fmod keeps the sign: -270 gives -90, then 270, and returns 90. Exactly 180 becomes -180.
  if (a < 0) a += 360.f;
  return a - 180.f;
}

}  // namespace Mathf
Rect BoundsOfCorners(const Vector3 (&corners)[4]) {
  // Starts from a corner, since starting from zero would pull in the origin.
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector3& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
