#pragma once

#include <array>
#include <string>
#include <vector>

namespace home {

// What a trip of a given length brings back: coins and number of food draws, each a uniform integer
// between its bounds (both inclusive). Lengths the loot does not know bring nothing.
struct TripYield {
  int coinsMin = 0;
  int coinsMax = 0;
  int drawsMin = 0;
  int drawsMax = 0;
};
TripYield YieldForLength(int minutes);

// Sum of the weights of a loot table (rows of food id, weight).
int TotalWeight(const std::vector<std::array<int, 2>>& rows);

// The food id that a roll from 1 to the total weight picks: rows are walked in order, each subtracting its
// weight, and the first after which the roll drops below 1 wins. An empty table gives 0.
int PickFood(const std::vector<std::array<int, 2>>& rows, int roll);

// The away panel's countdown: "帰還まであと" M "分" S "秒" for the seconds left (minutes and seconds
// truncated toward zero).
std::string CountdownText(double secondsLeft);

}  // namespace home
