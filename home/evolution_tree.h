#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace home {

// What the branch of an evolution looks at: the fairy's element stats (fire, sky, forest, water, dark,
// light), the jewels it ate, its finished outings and its love.
struct GrowthRecord {
  std::vector<int> stats;
  int jewelry = 0;
  int odekake = 0;
  float love = 0;
};

// True for the names of the six eggs.
bool IsEggName(std::string_view name);

// The animator bool that shows an egg ("tamagopi" for "ぴよぴよたまご"), or "" for a name that is no egg.
std::string EggBool(std::string_view egg);

// The species number an egg hatches into (25 for "ぴよぴよたまご"), or 0 for a name that is no egg.
int HatchSpecies(std::string_view egg);

// The species number reached by evolving from stage 1 (to 2) or stage 2 (to 3), given the egg kind the
// fairy came from. The family's tests are tried in order and the first that holds decides. Returns 0 when
// the egg kind or the stage is unknown.
int EvolvedSpecies(std::string_view egg, int fromStage, const GrowthRecord& record);

}  // namespace home
