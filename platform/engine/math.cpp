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
  return std::nearbyint(v);
}

int RoundToInt(float v) {
  return static_cast<int>(std::nearbyint(v));
}

float WrapAngle(float degrees) {
  float a = std::fmod(degrees + 180.f, 360.f);
  if (a < 0) a += 360.f;
  return a - 180.f;
}

}  // namespace Mathf
}  // namespace engine
