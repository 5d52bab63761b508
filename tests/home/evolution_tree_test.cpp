// The species tree: hatching by egg, and the branch tests of both evolutions in their order.
#include <gtest/gtest.h>

#include "home/evolution_tree.h"

namespace {

using home::EvolvedSpecies;
using home::GrowthRecord;

GrowthRecord Stats(std::vector<int> s, int jewels = 0, int outings = 0, float love = 0) {
  s.resize(6, 0);
  return {s, jewels, outings, love};
}

TEST(EvolutionTree, EachEggHatchesIntoTheFirstOfItsFamily) {
  EXPECT_EQ(home::HatchSpecies("うみあわたまご"), 1);
  EXPECT_EQ(home::HatchSpecies("とげとげたまご"), 12);
  EXPECT_EQ(home::HatchSpecies("ぴよぴよたまご"), 25);
  EXPECT_EQ(home::HatchSpecies("ぽわわんたまご"), 40);
  EXPECT_EQ(home::HatchSpecies("ぱかぱかたまご"), 53);
  EXPECT_EQ(home::HatchSpecies("がおがおたまご"), 68);
  EXPECT_EQ(home::EggBool("ぴよぴよたまご"), "tamagopi");
  EXPECT_EQ(home::HatchSpecies("うみあわっこ"), 0);
  EXPECT_FALSE(home::IsEggName("うみあわっこ"));
}

TEST(EvolutionTree, BranchesAreTriedInOrder) {
  const struct {
    const char* egg;
    int stage;
    GrowthRecord record;
    int species;
  } cases[] = {
      {"うみあわたまご", 1, Stats({0, 30}, 0, 0, 80), 4},  // the stat test comes before love
      {"うみあわたまご", 1, Stats({}, 0, 0, 50), 8},       // love exactly at the threshold
      {"うみあわたまご", 1, Stats({}, 0, 0, 49.9f), 2},    // just below: nothing holds
      {"うみあわたまご", 1, Stats({}, 0, 0, -50), 10},
      {"うみあわたまご", 1, Stats({}, 10), 6},
      {"ぽわわんたまご", 1, Stats({29, 0, 0, 29}, 0, 0, -50), 47},
      {"ぴよぴよたまご", 1, Stats({0, 0, 500}, 0, 10), 28},  // outings before the stats
      {"ぴよぴよたまご", 1, Stats({}), 26},
      {"とげとげたまご", 1, Stats({0, 0, 0}, 0, 10), 19},
      {"ぱかぱかたまご", 1, Stats({0, 0, 0, 0, 0, 31}), 66},
      {"がおがおたまご", 1, Stats({30, 30}), 71},
      {"うみあわたまご", 2, Stats({0, 60}), 5},  // stage 3 ignores what stage 2 became
      {"うみあわたまご", 2, Stats({0, 59}, 0, 0, 100), 9},
      {"ぴよぴよたまご", 2, Stats({}, 19, 20), 29},
      {"がおがおたまご", 2, Stats({}), 70},
      {"うみあわたまご", 3, Stats({0, 60}), 0},
      {"しらないたまご", 1, Stats({}), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EvolvedSpecies(c.egg, c.stage, c.record), c.species) << c.egg << " stage " << c.stage;
  }
}

}  // namespace
