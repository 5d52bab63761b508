#include "home/meter_decay.h"

#include <gtest/gtest.h>

namespace {

TEST(MeterDecay, OnlyTheDecayPastAnEmptyMeterCostsLove) {
  struct Case {
    float meter, love, rate;
    double minutes;
    float wantMeter, wantLove;
  };
  const Case cases[] = {
      {1.0f, 5, 0.002f, 100, 0.8f, 5},         // stays above zero: no cost
      {0.2f, 5, 0.002f, 100, 0.0f, 5},         // reaches zero exactly: no cost
      {1.0f, 0, 0.002f, 600, -0.2f, -2.2f},    // 0.2 past empty costs 0.2 x 11
      {0.0f, 1, 0.002f, 50, -0.1f, 1 - 1.1f},  // already empty: all of it costs
      {0.5f, 3, 0.002f, 0, 0.5f, 3},           // no time, no change
  };
  for (const Case& c : cases) {
    const home::MeterDecay d = home::DecayMeter(c.meter, c.love, c.rate, c.minutes);
    EXPECT_NEAR(d.meter, c.wantMeter, 1e-5) << c.meter << " " << c.minutes;
    EXPECT_NEAR(d.love, c.wantLove, 1e-4) << c.meter << " " << c.minutes;
  }
}

}  // namespace
