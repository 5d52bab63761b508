#pragma once

namespace engine {

// Frame time of the running engine (all zero when none runs).
class Time {
 public:
  // Seconds of game time since the previous frame.
  static float deltaTime();
  // Seconds of game time since the engine started.
  static float time();
  // Same as time(), in double precision.
  static double timeAsDouble();
  // Frames started since the engine started (the first frame is 1).
  static long long frameCount();
};

}  // namespace engine
