// The real dialogue files hold the shape the speech relies on: every table, entry and situation line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "home/dialogue_data.h"
#include "platform/engine/log.h"

namespace {

using Theme = DialogueData::Theme;
using Slot = DialogueData::Slot;
using Line = DialogueData::Line;

constexpr int kSpecies = DialogueData::kSpecies;

// First species index of each family file, in the order of DialogueData::kFiles; the last ends at 81.
constexpr int kFamilyStart[] = {0, 11, 24, 39, 52, 67, 82};

std::set<int> Range(int from, int to) {
  std::set<int> s;
  for (int i = from; i <= to; ++i)
    s.insert(i);
  return s;
}
std::set<int> Join(std::set<int> a, const std::set<int>& b) {
  a.insert(b.begin(), b.end());
  return a;
}
// Complement within 0 to kSpecies - 1, for tables where the species that do have lines make the
// shorter list. Daytime keeps 18, so 64 are empty.
std::set<int> AllBut(const std::set<int>& kept) {
  std::set<int> s;
  for (int i = 0; i < kSpecies; ++i)
    if (!kept.count(i)) s.insert(i);
  return s;
}

// One table's expected figures, which must agree with each other. For Ftalk, entriesByCount gives
// 1*3 + 2*3 + 3*20 + 4*44 + 5*8 + 6*4 = 309, its total, and minPerEntry and maxPerEntry are the
// lowest and highest counts in that map.
struct TableShape {
  Theme theme;
  int total;
  int minPerEntry, maxPerEntry;
  // Number of lines in an entry to number of species with that many. The values add up to 82, and
  // since the whole map is compared, a count that no species has must be left out instead of
  // listed as 0.
  std::map<int, int> entriesByCount;
  std::set<int> empty;
  std::set<Slot> slots;  // the slots its builder reads
  int withoutSlot;       // -1: not fixed
};

std::vector<TableShape> Shapes() {
  using S = Slot;
  const std::set<int> words = {10, 24, 39};
  // Empty in all three tables that pair two words; each adds its own. Ftalk_foodsurukoto has these
  // 9, 7 more and the 12 of Range(40, 51), which makes the 28 its map gives for 0 lines.
  const std::set<int> pairsCommon = {9, 10, 22, 23, 24, 27, 33, 35, 39};
  return {
      {Theme::Ftalk,
       309,
       1,
       6,
       {{1, 3}, {2, 3}, {3, 20}, {4, 44}, {5, 8}, {6, 4}},
       {},
       {S::master, S::fairy, S::aisatu, S::arigatou},
       172},
      {Theme::Ftalk_food,
       142,
       0,
       3,
       {{0, 3}, {1, 18}, {2, 59}, {3, 2}},
       words,
       {S::food, S::master, S::oisii},
       -1},
      {Theme::Ftalk_surukoto,
       137,
       0,
       2,
       {{0, 3}, {1, 21}, {2, 58}},
       words,
       {S::surukoto, S::master, S::fairy},
       -1},
      {Theme::Ftalk_place, 138, 0, 2, {{0, 3}, {1, 20}, {2, 59}}, words, {S::place, S::master, S::fairy}, -1},
      {Theme::Ftalk_foodsurukoto,
       54,
       0,
       1,
       {{0, 28}, {1, 54}},
       Join(Join(pairsCommon, {25, 28, 60, 63, 74, 75, 78}), Range(40, 51)),
       {S::food, S::surukoto, S::master, S::fairy, S::oisii},
       -1},
      {Theme::Ftalk_surukotoplace,
       57,
       0,
       1,
       {{0, 25}, {1, 57}},
       Join(Join(pairsCommon, {25, 28, 63, 78}), Range(40, 51)),
       {S::surukoto, S::place, S::master, S::fairy},
       -1},
      {Theme::Ftalk_placefood,
       60,
       0,
       2,
       {{0, 23}, {1, 58}, {2, 1}},
       Join(Join(pairsCommon, {59, 63, 78}), Range(41, 51)),
       {S::place, S::food, S::master, S::fairy, S::oisii},
       -1},
      {Theme::Ftalk_morning,
       51,
       0,
       2,
       {{0, 33}, {1, 47}, {2, 2}},
       Join(Join(Join({9, 10, 24, 27, 35, 39, 40, 41, 53, 54, 65, 79}, Range(44, 47)),
                 Join(Range(57, 63), Range(67, 71))),
            Range(73, 77)),
       {S::master, S::fairy},
       48},
      {Theme::Ftalk_daytime,
       18,
       0,
       1,
       {{0, 64}, {1, 18}},
       AllBut({0, 3, 4, 5, 6, 11, 15, 16, 17, 25, 26, 31, 32, 64, 66, 78, 80, 81}),
       {},
       18},
      {Theme::Ftalk_night,
       41,
       0,
       2,
       {{0, 45}, {1, 33}, {2, 4}},
       AllBut(Join(
           Join(Range(0, 8), Range(15, 19)),
           Join(Range(30, 34), {11, 21, 22, 23, 25, 26, 28, 36, 37, 38, 48, 49, 55, 56, 64, 71, 78, 79}))),
       {S::master, S::fairy},
       37},
      {Theme::Ftalk_nadenade,
       217,
       1,
       3,
       {{1, 13}, {2, 3}, {3, 66}},
       {},
       {S::master, S::fairy, S::arigatou},
       185},
      {Theme::Ftalk_tokubetu,
       574,
       7,
       7,
       {{7, 82}},
       {},
       {S::master, S::fairy, S::itadaki, S::gotisou, S::itteki, S::tadaima, S::okaeri, S::arigatou, S::oisii},
       120},
  };
}

// Per situation id: the slots its lines may use, and how many of the 82 species use each (None: no slot).
struct SituationShape {
  std::set<Slot> slots;
  // A species whose line uses two slots counts under both, so the figures can exceed 82: for id 0
  // they add up to 85.
  std::map<std::string, int> speciesBySlot;
  // Empty for ids 0 and 6, where the phrase check is skipped.
  std::optional<Slot> phrase;  // the situation's own phrase slot
};
// Indexed by the position of the line in a species' Ftalk_tokubetu entry, so this order must
// follow the order of lines in the files. The 79s fit LacksPhrase: for each of ids 1 to 5, three
// of the 82 species lack the phrase.
const SituationShape kSituations[7] = {
    {{Slot::master, Slot::arigatou, Slot::fairy},
     {{"master", 50}, {"arigatou", 2}, {"fairy", 2}, {"none", 31}},
     {}},
    {{Slot::okaeri, Slot::master}, {{"okaeri", 79}, {"master", 63}}, Slot::okaeri},
    {{Slot::itteki}, {{"itteki", 79}}, Slot::itteki},
    {{Slot::tadaima}, {{"tadaima", 79}}, Slot::tadaima},
    {{Slot::itadaki}, {{"itadaki", 79}}, Slot::itadaki},
    {{Slot::gotisou, Slot::oisii}, {{"gotisou", 79}, {"oisii", 1}}, Slot::gotisou},
    {{Slot::master}, {{"none", 76}, {"master", 6}}, {}},
};
// Species whose situation line of this id lacks the situation's phrase slot.
bool LacksPhrase(int species, int id) {
  // True for ids 0 and 6 as well, but the caller asks only about situations that have a phrase.
  if (species == 10 || species == 24) return true;
  if (species == 9) return id >= 1 && id <= 3;
  if (species == 64) return id == 4 || id == 5;
  return false;
}

// Holds each slot once, however often the line repeats it, while SlotRefs counts the repeats. For
// {food}, text, {food} this gives one slot and SlotRefs gives 2.
std::set<Slot> SlotsOf(const Line& line) {
  std::set<Slot> s;
  for (const auto& part : line)
    if (part.slot) s.insert(*part.slot);
  return s;
}
int SlotRefs(const Line& line) {
  return static_cast<int>(
      std::count_if(line.begin(), line.end(), [](const auto& p) { return p.slot.has_value(); }));
}
// A line without a break is one row, and each newline in its fragments adds one, even at the end.
// Breaks inside slot values are not counted, as the values are not known here.
int Rows(const Line& line) {
  int rows = 1;
  for (const auto& part : line)
    if (!part.slot) rows += static_cast<int>(std::count(part.text.begin(), part.text.end(), '\n'));
  return rows;
}
std::string Show(const Line& line) {
  std::string s;
  for (const auto& part : line)
    s += part.slot ? "{" + std::string(DialogueData::SlotName(*part.slot)) + "}" : part.text;
  return s;
}

std::filesystem::path ResourceRoot() {
  const char* env = std::getenv("BLOOMHOLLOW_RESOURCES");
  // An empty variable counts as unset and falls back to the path fixed at build time.
  return env && *env ? env : BLOOMHOLLOW_TEST_RESOURCES;
}

// The dialogue files that are there, read once for all tests of this file.
class DialogueShape : public ::testing::Test {
 protected:
  struct Loaded {
    DialogueData data;
    std::vector<int> families;  // indexes into DialogueData::kFiles of the files found
    std::vector<std::string> missing;
    std::vector<std::string> faults;  // parse warnings
    std::map<int, std::vector<std::string>> outOfFamily;
  };

  static const Loaded& Files() {
    // Built on first use and kept for the whole run, so the files are read once however many tests
    // ask.
    static const Loaded loaded = [] {
      Loaded l;
      // Every logged message counts as a fault, whatever its level. The listener holds a reference
      // to the local l, so it has to be removed before l is returned.
      const int id =
          engine::Log::AddListener([&l](engine::LogLevel, const std::string& m) { l.faults.push_back(m); });
      for (int f = 0; f < 6; ++f) {
        const std::string name = std::string(DialogueData::kFiles[f]) + ".txt";
        std::ifstream in(ResourceRoot() / "dialogue" / name, std::ios::binary);
        if (!in) {
          l.missing.push_back(name);
          continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        // A separate object shows what this one file contributes, since l.data already holds the
        // families read before it. The listener hears both parses, so a bad line is recorded
        // twice.
        DialogueData own;
        own.Parse(text.str(), "dialogue/" + name);
        // Lines of a species outside the file's family are a writer's slip.
        for (int sp = 0; sp < kSpecies; ++sp) {
          // The start is included and the next start is not: family 0 owns species 0 to 10, family
          // 1 owns 11 to 23.
          if (sp >= kFamilyStart[f] && sp < kFamilyStart[f + 1]) continue;
          for (int t = 0; t < DialogueData::kThemes; ++t)
            if (!own.Entry(static_cast<Theme>(t), sp).empty()) l.outOfFamily[f].push_back(std::to_string(sp));
        }
        l.data.Parse(text.str(), "dialogue/" + name);
        l.families.push_back(f);
      }
      engine::Log::RemoveListener(id);
      return l;
    }();
    return loaded;
  }

  // The species indexes of the families whose files are there.
  static std::vector<int> PresentSpecies() {
    // The checks per species walk only this list, so a family without a file does not fail as a
    // run of empty entries.
    std::vector<int> s;
    for (int f : Files().families)
      for (int sp = kFamilyStart[f]; sp < kFamilyStart[f + 1]; ++sp)
        s.push_back(sp);
    return s;
  }

  void SetUp() override {
    if (Files().families.empty()) GTEST_SKIP() << "no dialogue file yet";
  }
};

TEST_F(DialogueShape, FilesParseCleanlyAndStayInTheirFamily) {
  for (const auto& fault : Files().faults)
    ADD_FAILURE() << fault;
  for (const auto& [f, species] : Files().outOfFamily)
    ADD_FAILURE() << DialogueData::kFiles[f]
                  << ".txt has lines of species outside its family: " << species.front();
}

TEST_F(DialogueShape, LinesFitTheBubbleAndUseOnlyTheirTablesSlots) {
  for (const TableShape& shape : Shapes()) {
    for (int sp : PresentSpecies()) {
      for (const Line& line : Files().data.Entry(shape.theme, sp)) {
        SCOPED_TRACE(std::string(DialogueData::ThemeName(shape.theme)) + " " + std::to_string(sp) + " " +
                     Show(line));
        // The limits apply to the unfilled line. Text and slots both count as parts, and a
        // repeated slot counts each time.
        EXPECT_LE(Rows(line), 6);
        EXPECT_LE(line.size(), 8u);
        EXPECT_LE(SlotRefs(line), 4);
        for (Slot s : SlotsOf(line))
          EXPECT_TRUE(shape.slots.count(s)) << "slot {" << DialogueData::SlotName(s) << "}";
      }
    }
  }
}

TEST_F(DialogueShape, EntriesHaveTheirLineCountsAndTheListedOnesAreEmpty) {
  for (const TableShape& shape : Shapes()) {
    for (int sp : PresentSpecies()) {
      SCOPED_TRACE(std::string(DialogueData::ThemeName(shape.theme)) + " species " + std::to_string(sp));
      const int n = static_cast<int>(Files().data.Entry(shape.theme, sp).size());
      // Checks both ways: a listed species must have no lines, and an unlisted one must have some.
      EXPECT_EQ(n == 0, shape.empty.count(sp) == 1) << n << " lines";
      EXPECT_GE(n, shape.minPerEntry);
      EXPECT_LE(n, shape.maxPerEntry);
    }
  }
}

TEST_F(DialogueShape, SituationLinesUseTheirOwnPhrase) {
  for (int sp : PresentSpecies()) {
    const auto& lines = Files().data.Entry(Theme::Ftalk_tokubetu, sp);
    // Stops the test here, since lines[id] below would read past the end of a shorter entry.
    ASSERT_EQ(lines.size(), 7u) << "species " << sp;
    for (int id = 0; id < 7; ++id) {
      SCOPED_TRACE("species " + std::to_string(sp) + " id " + std::to_string(id) + " " + Show(lines[id]));
      const std::set<Slot> slots = SlotsOf(lines[id]);
      for (Slot s : slots)
        EXPECT_TRUE(kSituations[id].slots.count(s)) << "slot {" << DialogueData::SlotName(s) << "}";
      if (kSituations[id].phrase) {
        // The exceptions are checked too: a listed species that gains the phrase fails just like
        // another that loses it.
        EXPECT_EQ(slots.count(*kSituations[id].phrase) == 0, LacksPhrase(sp, id));
      }
      if (sp == 10 || sp == 24) {
        EXPECT_TRUE(slots.empty());
      }
    }
  }
}

// The figures over all 82 species; they need every family file.
TEST_F(DialogueShape, TotalsOverAllSpecies) {
  if (!Files().missing.empty()) {
    std::string list;
    for (const auto& m : Files().missing)
      list += " " + m;
    GTEST_SKIP() << "waiting for dialogue files:" << list;
  }
  const DialogueData& data = Files().data;
  int all = 0;
  for (const TableShape& shape : Shapes()) {
    SCOPED_TRACE(DialogueData::ThemeName(shape.theme));
    int total = 0, withoutSlot = 0;
    std::map<int, int> byCount;
    for (int sp = 0; sp < kSpecies; ++sp) {
      const auto& entry = data.Entry(shape.theme, sp);
      total += static_cast<int>(entry.size());
      ++byCount[static_cast<int>(entry.size())];
      for (const Line& line : entry)
        withoutSlot += SlotRefs(line) == 0;
    }
    EXPECT_EQ(total, shape.total);
    EXPECT_EQ(byCount, shape.entriesByCount);
    if (shape.withoutSlot >= 0) {
      EXPECT_EQ(withoutSlot, shape.withoutSlot);
    }
    all += total;
  }
  // The sum of the totals in Shapes(); a change to one of them changes this as well.
  EXPECT_EQ(all, 1798);

  for (int id = 0; id < 7; ++id) {
    std::map<std::string, int> bySlot;
    for (int sp = 0; sp < kSpecies; ++sp) {
      // at() throws on a short entry, which fails the test instead of reading out of range.
      const Line& line = data.Entry(Theme::Ftalk_tokubetu, sp).at(id);
      const std::set<Slot> slots = SlotsOf(line);
      if (slots.empty()) ++bySlot["none"];
      for (Slot s : slots)
        ++bySlot[std::string(DialogueData::SlotName(s))];
    }
    std::map<std::string, int> expected = kSituations[id].speciesBySlot;
    // A situation that gives no figure for "none" leaves it open, so the measured count is dropped
    // before the maps are compared. For id 3, species 9, 10 and 24 would otherwise add that key.
    if (!expected.count("none")) bySlot.erase("none");
    EXPECT_EQ(bySlot, expected) << "situation id " << id;
  }
}

}  // namespace
