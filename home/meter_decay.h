#pragma once

// How the fairy's hunger and mood meters run down while time passes, and when it evolves.

#include <chrono>

#include "platform/engine/clock.h"

namespace home {

// Minutes from one instant to another, with their fraction. Each instant is taken apart on its own: the
// difference of two far-apart instants does not fit the clock's type.
inline double MinutesBetween(engine::TimePoint from, engine::TimePoint to) {
  using Minutes = std::chrono::duration<double, std::ratio<60>>;
  return Minutes(to.time_since_epoch()).count() - Minutes(from.time_since_epoch()).count();
}

// Love lost per unit of decay that an empty meter can no longer take.
inline constexpr float kLovePenalty = -11;
// Growth minutes past which a fairy of stage 1 or 2 evolves.
inline constexpr int kEvolutionMinutes = 2880;

struct MeterDecay {
  float meter;  // the meter's new value, not yet clamped to 0..1
  float love;   // love after the penalty, not yet clamped
};

// A meter (0..1) after minutes of decay at rate per minute; what takes it below zero costs love.
constexpr MeterDecay DecayMeter(float meter, float love, float rate, double minutes) {
  const float amount = rate * static_cast<float>(minutes);
  if (meter - amount < 0) love += (amount - meter) * kLovePenalty;
  return {meter - amount, love};
}

}  // namespace home
