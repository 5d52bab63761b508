/*
 * Turns an egg name into its animator bool and first species, and a growth record into the next
 * species number, from constant tables keyed by the same egg names. The stage selects a set of
 * thresholds, and the egg selects a family whose branches are tested against the record. No result
 * is remembered between calls, so a caller can ask once to check and again to act and get the same
 * answer for the same record.
 */
#include "home/evolution_tree.h"

#include <array>

namespace home {
namespace {

struct Egg {
  std::string_view name;
  std::string_view animatorBool;
  int hatchSpecies;
};

constexpr std::array<Egg, 6> kEggs{{
    {"うみあわたまご", "tamagokurione", 1},
    {"とげとげたまご", "tamagonido", 12},
    {"ぴよぴよたまご", "tamagopi", 25},
    {"ぽわわんたまご", "tamagopowan", 40},
    {"ぱかぱかたまご", "tamagoponi", 53},
    {"がおがおたまご", "tamagodoran", 68},
}};

// One branch test of the family tree.
enum class Test { Fire, Sky, Forest, Water, Dark, Light, Jewels, Outings, LoveHigh, LoveLow };

struct Branch {
  Test test;
  int species;  // species reached at stage 2; stage 3 is the next number
};

struct Family {
  std::string_view egg;
  std::vector<Branch> branches;
  // Taken when no branch holds. Like a branch it names the stage 2 species, with stage 3 as the
  // next number.
  int fallback;
};

// Branch order is part of the rules: for the first family, a record that passes both Sky and
// Jewels gets 4, not 6.
const std::vector<Family>& Families() {
  static const std::vector<Family> families{
      {"うみあわたまご", {{Test::Sky, 4}, {Test::Jewels, 6}, {Test::LoveHigh, 8}, {Test::LoveLow, 10}}, 2},
      {"とげとげたまご",
       {{Test::Sky, 15}, {Test::Forest, 17}, {Test::Outings, 19}, {Test::LoveHigh, 21}, {Test::LoveLow, 23}},
       13},
      {"ぴよぴよたまご",
       {{Test::Outings, 28},
        {Test::Jewels, 30},
        {Test::Forest, 32},
        {Test::Fire, 34},
        {Test::Water, 36},
        {Test::Sky, 38}},
       26},
      {"ぽわわんたまご",
       {{Test::Water, 43}, {Test::Fire, 45}, {Test::LoveLow, 47}, {Test::Dark, 49}, {Test::Light, 51}},
       41},
      {"ぱかぱかたまご",
       {{Test::Sky, 56},
        {Test::Outings, 58},
        {Test::Water, 60},
        {Test::Forest, 62},
        {Test::Dark, 64},
        {Test::Light, 66}},
       54},
      {"がおがおたまご",
       {{Test::Fire, 71},
        {Test::Sky, 73},
        {Test::Water, 75},
        {Test::Forest, 77},
        {Test::Dark, 79},
        {Test::Light, 81}},
       69},
  };
  return families;
}

struct Thresholds {
  int stat;
  int jewelsAndOutings;
  float love;
};

bool Holds(Test test, const GrowthRecord& r, const Thresholds& t) {
  // A stat missing from a short list reads as 0, which is below both stat thresholds, so its test
  // fails.
  auto stat = [&](std::size_t i) { return i < r.stats.size() ? r.stats[i] : 0; };
  switch (test) {
    case Test::Fire:
      return stat(0) >= t.stat;
    case Test::Sky:
      return stat(1) >= t.stat;
    case Test::Forest:
      return stat(2) >= t.stat;
    case Test::Water:
      return stat(3) >= t.stat;
    case Test::Dark:
      return stat(4) >= t.stat;
    case Test::Light:
      return stat(5) >= t.stat;
    case Test::Jewels:
      return r.jewelry >= t.jewelsAndOutings;
    case Test::Outings:
      return r.odekake >= t.jewelsAndOutings;
    case Test::LoveHigh:
      return r.love >= t.love;
    case Test::LoveLow:
      // Mirrors LoveHigh around zero: with a threshold of 50, love of -50 or less holds, and
      // values between -50 and 50 pass neither test.
      return r.love <= -t.love;
  }
  return false;
}

const Egg* FindEgg(std::string_view name) {
  for (const Egg& egg : kEggs) {
    if (egg.name == name) return &egg;
  }
  return nullptr;
}

}  // namespace

bool IsEggName(std::string_view name) {
  return FindEgg(name) != nullptr;
}

std::string EggBool(std::string_view egg) {
  const Egg* e = FindEgg(egg);
  return e ? std::string(e->animatorBool) : std::string();
}

int HatchSpecies(std::string_view egg) {
  const Egg* e = FindEgg(egg);
  return e ? e->hatchSpecies : 0;
}

// The stage 1 choice is not an input, so stage 2 tests all branches afresh against the higher
// thresholds. In the first family, Sky at 35 gives 4 from stage 1; still 35 at stage 2 with love
// 100, it fails Sky and gives 8 + 1 = 9.
int EvolvedSpecies(std::string_view egg, int fromStage, const GrowthRecord& record) {
  Thresholds t;
  int offset;
  if (fromStage == 1) {
    t = {30, 10, 50.0f};
    offset = 0;
  } else if (fromStage == 2) {
    t = {60, 20, 100.0f};
    offset = 1;
  } else {
    return 0;
  }
  for (const Family& family : Families()) {
    if (family.egg != egg) continue;
    for (const Branch& b : family.branches) {
      if (Holds(b.test, record, t)) return b.species + offset;
    }
    return family.fallback + offset;
  }
  return 0;
}

}  // namespace home
