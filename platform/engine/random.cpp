/*
 * Draws integers and floats from one shared 128-bit state, so each result depends on the seed and
 * on the draws made before it, by whichever method.
 */
#include "platform/engine/random.h"

#include <random>

#include "platform/engine/frame_code.h"

namespace engine {

namespace {
// xorshift128+ seeded by splitmix64: the same numbers on every platform for a seed.
struct Generator {
  std::uint64_t s0 = 0, s1 = 0;
  explicit Generator(std::uint64_t seed) { Seed(seed); }
  void Seed(std::uint64_t seed) {
    // Captures seed by reference, so the second call steps on and s1 differs from s0; were both
    // zero, Next would return 0 forever.
    auto split = [&seed] {
      std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      return z ^ (z >> 31);
    };
    s0 = split();
    s1 = split();
  }
  std::uint64_t Next() {
    std::uint64_t x = s0, y = s1;
    s0 = y;
    x ^= x << 23;
    s1 = x ^ y ^ (x >> 17) ^ (y >> 26);
    return s1 + y;
  }
};

ENGINE_EVERY_FRAME Generator& G() {
  static Generator g{std::random_device{}()};
  return g;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
  G().Seed(seed);
}

ENGINE_EVERY_FRAME int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow int.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t v;
  do
    v = G().Next();
  while (v >= limit);
  // Range(5, 8) has span 3, so a draw with remainder 2 gives 7.
  return static_cast<int>(min + static_cast<std::int64_t>(v % span));
}

ENGINE_EVERY_FRAME float Random::value() {
  // Keeps the top 24 bits; all ones divide to exactly 1.
  return static_cast<float>((G().Next() >> 40) / static_cast<double>((1ull << 24) - 1));
}

ENGINE_EVERY_FRAME float Random::Range(float min, float max) {
  // As in the int version, an empty range takes no draw and leaves the sequence where it was.
  if (max <= min) return min;
  return min + (max - min) * value();
}

}  // namespace engine
