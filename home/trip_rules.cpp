/*
 * Holds the arithmetic of trips as functions without state: yield by length, weighted food choice
 * and countdown text.
 */
#include "home/trip_rules.h"

#include <cmath>

namespace home {

TripYield YieldForLength(int minutes) {
  switch (minutes) {
    case 60:
      return {100, 499, 6, 12};
    case 15:
      return {50, 199, 2, 6};
    case 0:
      return {10, 99, 0, 3};
    default:
      return {};
  }
}

int TotalWeight(const std::vector<std::array<int, 2>>& rows) {
  int total = 0;
  for (const auto& row : rows)
    total += row[1];
  return total;
}

int PickFood(const std::vector<std::array<int, 2>>& rows, int roll) {
  for (const auto& row : rows) {
    // With rows {3, 2} and {7, 5}, roll 2 drops to 0 and picks 3; roll 3 leaves 1, then -4, and
    // picks 7. A roll above the total of 7 falls through to 0.
    roll -= row[1];
    if (roll < 1) return row[0];
  }
  return 0;
}

std::string CountdownText(double secondsLeft) {
  const long long minutes = static_cast<long long>(std::trunc(secondsLeft / 60.0));
  // For 125.9 seconds, minutes is 2 and the rest is 125 - 120 = 5.
  const long long seconds = static_cast<long long>(std::trunc(secondsLeft)) - minutes * 60;
  return "帰還まであと" + std::to_string(minutes) + "分" + std::to_string(seconds) + "秒";
}

}  // namespace home
