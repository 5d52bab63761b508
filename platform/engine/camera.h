#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace engine {

// A ray in world space.
struct Ray {
  Vector3 origin;
  Vector3 direction;
};

// Orthographic camera looking along +z. Screen points are pixels with the origin at the bottom-left.
// Every scene gets a "Main Camera" at (0, 0, -10) with half-height 5 before its builder runs.
class Camera : public Behaviour {
 public:
  Camera() { kind_ |= kind::Camera; }
  float orthographicSize = 5;  // half the visible height in world units
  Color backgroundColor{0, 0, 0, 1};

  // The main camera of the active scene (the first enabled one), or nullptr.
  static Camera* main();

  // World point to screen pixels; z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Screen pixels to world; z of the input is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // Ray from the camera plane through a screen point, along the camera's forward direction.
  Ray ScreenPointToRay(Vector2 screen) const;
  // The viewing direction (0, 0, 1).
  Vector3 forward() const { return {0, 0, 1}; }
  // World units per screen pixel.
  float WorldUnitsPerPixel() const;
};

}  // namespace engine
