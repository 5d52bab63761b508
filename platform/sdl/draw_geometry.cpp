/*
 * Turns a draw command's rectangle into screen points and works out the cuts for fills,
 * nine-slices and clipping. Placer computes the rotation's sine and cosine once, then sends each
 * corner through pivot, mirroring, rotation and the y flip; vertices and bounds both come from
 * that one path. The remaining functions keep no state between calls. Placer refers to its command
 * instead of copying it, so the command must outlive the Placer and stay unchanged meanwhile.
 */
#include "platform/sdl/draw_geometry.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

bool Finite(float v) {
  return std::isfinite(v);
}

bool Finite(engine::Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

bool Finite(const engine::DrawCommand& c) {
  if (!Finite(c.position) || !Finite(c.size) || !Finite(c.pivot) || !Finite(c.rotation)) return false;
  if (!Finite(c.color.r) || !Finite(c.color.g) || !Finite(c.color.b) || !Finite(c.color.a)) return false;
  if (!Finite(c.hue) || !Finite(c.saturation)) return false;
  // Values of an optional feature count only while the feature is on, so a stray NaN in an unused
  // field does not stop the drawing.
  if (c.sliced && !Finite(c.borderScale)) return false;
  if (c.filled && !Finite(c.fillAmount)) return false;
  if (c.clip && !(Finite(c.clipRect.x) && Finite(c.clipRect.y) && Finite(c.clipRect.width) &&
                  Finite(c.clipRect.height))) {
    return false;
  }
  if (c.kind == engine::DrawCommand::Kind::Text) {
    if (!Finite(c.fontSize)) return false;
    for (const auto& line : c.lines) {
      if (!Finite(line.topLeft)) return false;
    }
  }
  return true;
}

float WrappedAngle(float degrees) {
  if (degrees >= 0 && degrees < 360) return degrees;
  // fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -450 leaves
  // -90 and becomes 270.
  const float a = std::fmod(degrees, 360.f);
  return a < 0 ? a + 360 : a;
}

Placer::Placer(const engine::DrawCommand& c, double screenHeight) : c_(c), height_(screenHeight) {
  const double a =
      static_cast<double>(c.rotation >= -360 && c.rotation <= 360 ? c.rotation : WrappedAngle(c.rotation)) *
      engine::Mathf::Deg2Rad;
  cos_ = std::cos(a);
  sin_ = std::sin(a);
}

ScreenPoint Placer::Point(const Corner& p) const {
  // Offsets are measured from the pivot, so mirroring and rotation leave the pivot itself at
  // position. With pivot 0.5 and width 100 the right edge lies at +50, or at -50 when flipped.
  double dx = (static_cast<double>(p.x) - c_.pivot.x) * c_.size.x;
  double dy = (static_cast<double>(p.y) - c_.pivot.y) * c_.size.y;
  if (c_.flipX) dx = -dx;
  if (c_.flipY) dy = -dy;
  const double wx = c_.position.x + cos_ * dx - sin_ * dy;
  const double wy = c_.position.y + sin_ * dx + cos_ * dy;
  // Both vertical axes turn over here: y 100 on a screen 960 high becomes 860, and v 0, the
  // image's bottom, becomes 1.
  return {wx, height_ - wy, p.u, 1.0 - p.v};
}

SDL_Vertex Placer::Vertex(const Corner& p, SDL_Color color) const {
  const ScreenPoint s = Point(p);
  return SDL_Vertex{{static_cast<float>(s.x), static_cast<float>(s.y)},
                    color,
                    {static_cast<float>(s.u), static_cast<float>(s.v)}};
}

void Placer::Bounds(double& x0, double& y0, double& x1, double& y1) const {
  bool first = true;
  for (const Corner& k : {Corner{0, 0, 0, 0}, Corner{1, 0, 0, 0}, Corner{1, 1, 0, 0}, Corner{0, 1, 0, 0}}) {
    const ScreenPoint v = Point(k);
    // The first corner sets all four outputs, so the values the caller passes in do not matter.
    if (first) x0 = x1 = v.x, y0 = y1 = v.y;
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    first = false;
  }
}

FillClip LinearFill(const engine::DrawCommand& c) {
  FillClip clip;
  // A horizontal fill of 0.25 keeps x from 0 to 0.25, or from 0.75 to 1 when the origin is 1.
  // Methods other than the two linear ones leave the whole rectangle.
  const float f = std::clamp(c.fillAmount, 0.f, 1.f);
  if (c.fillMethod == engine::FillMethod::Horizontal) {
    if (c.fillOrigin == 1)
      clip.x0 = 1 - f;
    else
      clip.x1 = f;
  } else if (c.fillMethod == engine::FillMethod::Vertical) {
    if (c.fillOrigin == 1)
      clip.y0 = 1 - f;
    else
      clip.y1 = f;
  }
  return clip;
}

std::array<std::pair<float, float>, 4> SliceStops(float drawn, float image, float lo, float hi, float scale) {
  float a = lo * scale, b = hi * scale;
  if (a + b > drawn && a + b > 0) {  // too small for both borders: shrink them alike
    // Borders of 20 and 40 on a drawn size of 30 are halved to 10 and 20, so both inner stops meet
    // at 1/3 and the middle part is empty. The image stops stay where they were.
    const float f = drawn / (a + b);
    a *= f;
    b *= f;
  }
  // A size of zero would divide by zero below, so 1 stands in for it.
  const float d = drawn > 0 ? drawn : 1;
  const float i = image > 0 ? image : 1;
  return {{{0.f, 0.f}, {a / d, lo / i}, {1 - b / d, 1 - hi / i}, {1.f, 1.f}}};
}

engine::Vector2 EdgePoint(float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  const float cx = std::cos(a), sy = std::sin(a);
  // Dividing by the larger component pushes the direction out to the square's edge: 0 degrees
  // gives (1, 0.5) and 45 degrees the corner (1, 1). Sine and cosine are not both zero, so m is
  // positive.
  const float m = std::max(std::fabs(cx), std::fabs(sy));
  return {0.5f + 0.5f * cx / m, 0.5f + 0.5f * sy / m};
}

void ClipPolygon(std::vector<ScreenPoint>& polygon, double x0, double y0, double x1, double y1) {
  // One edge of the box at a time (Sutherland and Hodgman): keep what is inside, add the crossings.
  std::vector<ScreenPoint> out;
  auto cut = [&](auto inside, auto cross) {
    out.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const ScreenPoint& a = polygon[i];
      const ScreenPoint& b = polygon[(i + 1) % polygon.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      // A crossing is computed only when the two ends lie on different sides, so they differ on
      // the cut axis and the divisions in atX and atY have a nonzero divisor.
      if (ia != ib) out.push_back(cross(a, b));
    }
    polygon.swap(out);
  };
  auto along = [](const ScreenPoint& a, const ScreenPoint& b, double t) {
    return ScreenPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
                       a.v + (b.v - a.v) * t};
  };
  auto atX = [&](double x) {
    return [&along, x](const ScreenPoint& a, const ScreenPoint& b) {
      ScreenPoint p = along(a, b, (x - a.x) / (b.x - a.x));
      // Interpolation can round to just beside the edge, so the coordinate is set to it exactly.
      p.x = x;
      return p;
    };
  };
  auto atY = [&](double y) {
    return [&along, y](const ScreenPoint& a, const ScreenPoint& b) {
      ScreenPoint p = along(a, b, (y - a.y) / (b.y - a.y));
      p.y = y;
      return p;
    };
  };
  cut([x0](const ScreenPoint& p) { return p.x >= x0; }, atX(x0));
  cut([x1](const ScreenPoint& p) { return p.x <= x1; }, atX(x1));
  cut([y0](const ScreenPoint& p) { return p.y >= y0; }, atY(y0));
  cut([y1](const ScreenPoint& p) { return p.y <= y1; }, atY(y1));
  // Fewer than three points enclose no area.
  if (polygon.size() < 3) polygon.clear();
}

}  // namespace sdl
