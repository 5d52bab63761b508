#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/engine/render_backend.h"

#include <SDL_render.h>

// Where a draw command's rectangle lands on the screen, in pixels from the top-left (y down), and the
// pieces the desktop renderer cuts it into. Pure arithmetic: nothing here touches a renderer.
namespace sdl {

// The part of a drawn rectangle that a linear fill keeps, 0..1 from its bottom-left.
struct FillClip {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// A point of the drawn rectangle in 0..1 (from its bottom-left) and the image point drawn there (0..1
// from the image's bottom-left).
struct Corner {
  float x, y, u, v;
};

// A point on the screen and the image point drawn there (0..1 from the image's top-left).
struct ScreenPoint {
  double x, y, u, v;
};

// True when every number that places or shapes the command is finite: a command with NaN or infinity in
// it draws nothing.
bool Finite(const engine::DrawCommand& c);

// Places points of one command's rectangle on the screen: pivot, mirroring, rotation, then SDL's
// top-down y. Works in double precision, so that no size or position a command can hold overflows.
class Placer {
 public:
  Placer(const engine::DrawCommand& c, double screenHeight);
  ScreenPoint Point(const Corner& p) const;
  SDL_Vertex Vertex(const Corner& p, SDL_Color color) const;
  // The smallest upright box around the whole placed rectangle, on the screen.
  void Bounds(double& x0, double& y0, double& x1, double& y1) const;

 private:
  const engine::DrawCommand& c_;
  double height_;
  double cos_ = 1, sin_ = 0;
};

// The command's rotation in [0, 360).
float WrappedAngle(float degrees);

FillClip LinearFill(const engine::DrawCommand& c);

// Stops of a nine-slice axis: where the borders end on screen (0..1 of the drawn size) and in the image.
std::array<std::pair<float, float>, 4> SliceStops(float drawn, float image, float lo, float hi, float scale);

// Point on the edge of the unit square seen from its centre at an angle (degrees).
engine::Vector2 EdgePoint(float degrees);

// Cuts a convex polygon to the box [x0, x1] x [y0, y1], keeping the image mapping linear; the polygon
// may become empty.
void ClipPolygon(std::vector<ScreenPoint>& polygon, double x0, double y0, double x1, double y1);

}  // namespace sdl
