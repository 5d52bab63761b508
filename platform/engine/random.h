#pragma once

#include <cstdint>

namespace engine {

// The game's chance source: one generator for the process, seeded from the device unless InitState is
// called. The same seed gives the same sequence on every machine.
class Random {
 public:
  // Reseeds the generator.
  static void InitState(std::uint32_t seed);
  // Integer in min (inclusive) .. max (exclusive); returns min when max <= min.
  static int Range(int min, int max);
  // Float in min .. max (both inclusive); returns min when max <= min.
  static float Range(float min, float max);
  // Float in 0..1 inclusive.
  static float value();
};

}  // namespace engine
