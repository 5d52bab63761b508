#pragma once

// The loot tables of the five exploration places: rows of (food id, weight); a row is drawn with
// probability weight / total weight. And the trip lengths.

#include <array>
#include <vector>

class Tanken_List {
 public:
  using Table = std::vector<std::array<int, 2>>;

  // 火山
  Table Kazan_l = {{3, 5},  {5, 3},  {8, 2},  {10, 3}, {15, 3}, {20, 3},
                   {22, 1}, {23, 3}, {24, 1}, {25, 1}, {26, 3}};
  // 草原
  Table Sougen_l = {{2, 1}, {6, 3}, {7, 3}, {8, 1}, {9, 3}, {13, 3}, {24, 2}, {25, 2}};
  // 森
  Table Mori_l = {{2, 1},  {6, 2},  {7, 3},  {8, 2},  {9, 1}, {11, 3},
                  {12, 3}, {13, 3}, {14, 3}, {21, 2}, {25, 2}};
  // 街
  Table Mati_l = {{1, 3},  {4, 3},  {5, 1},  {7, 2},  {9, 1},  {10, 1}, {16, 2},
                  {19, 2}, {20, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1}, {26, 1}};
  // 海
  Table Umi_l = {{9, 1}, {17, 3}, {18, 3}, {19, 4}, {24, 2}, {25, 2}};
};

namespace trip {

// The trip lengths the departure offers, in minutes; the loot also knows a trip of 0.
inline constexpr int kShort = 15;
inline constexpr int kLong = 60;

// The stored trip length ("tanken_time_v") held to what the departure writes, 0 to kLong minutes: a length
// from an edited save neither counts down nor plans its reminder beyond the longest trip.
int StoredLength();

}  // namespace trip
