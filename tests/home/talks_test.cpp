// Talks and its line data: reading the dialogue files, mending gaps, and joining lines with slot values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "home/dialogue_data.h"
#include "home/talks.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"

// Lines print as their text, with slots in braces.
void PrintTo(const DialogueData::Part& part, std::ostream* os) {
  *os << (part.slot ? "{" + std::string(DialogueData::SlotName(*part.slot)) + "}" : part.text);
}

namespace {

using Theme = DialogueData::Theme;
using Slot = DialogueData::Slot;
using Part = DialogueData::Part;

// Collects the log's warnings while it lives.
class LogCapture {
 public:
  LogCapture() {
    // Takes every message, whatever its level. The listener holds this, so the destructor removes
    // it before lines goes away.
    id_ = engine::Log::AddListener(
        [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { engine::Log::RemoveListener(id_); }
  std::vector<std::string> lines;

 private:
  int id_;
};

Part Text(std::string t) {
  return {std::nullopt, std::move(t)};
}
Part Ref(Slot s) {
  return {s, {}};
}

TEST(DialogueData, ParsesFragmentsSlotsAndRowBreaks) {
  DialogueData data;
  // The comment row and the blank row do not count as skipped. The escaped break reaches the
  // parser as a backslash and an n, and becomes a newline inside the fragment. The rows also
  // differ in their ends: one has a carriage return, and the last has no line end at all.
  const int skipped = data.Parse(
      "# 0 くりおね\n"
      "\n"
      "Ftalk\t0\t{master}さん\\n{aisatu}\r\n"
      "Ftalk\t0\tシャーッ\n"
      "Ftalk_food\t0\t{food}ふよ～\\n{food}\n"
      "Ftalk\t81\t\\ がおー",
      "dialogue/test.txt");
  EXPECT_EQ(skipped, 0);
  ASSERT_EQ(data.Entry(Theme::Ftalk, 0).size(), 2u);
  // No fragment follows the last slot, so the carriage return went with the line end.
  EXPECT_EQ(data.Entry(Theme::Ftalk, 0)[0],
            (DialogueData::Line{Ref(Slot::master), Text("さん\n"), Ref(Slot::aisatu)}));
  // A second row for the same table and species is added after the first, in file order.
  EXPECT_EQ(data.Entry(Theme::Ftalk, 0)[1], (DialogueData::Line{Text("シャーッ")}));
  EXPECT_EQ(data.Entry(Theme::Ftalk_food, 0)[0],
            (DialogueData::Line{Ref(Slot::food), Text("ふよ～\n"), Ref(Slot::food)}));
  // A backslash not followed by n is kept as it is.
  EXPECT_EQ(data.Entry(Theme::Ftalk, 81)[0], (DialogueData::Line{Text("\\ がおー")}));
  EXPECT_TRUE(data.Entry(Theme::Ftalk, 1).empty());
}

TEST(DialogueData, MalformedLinesAreSkippedWithFileAndLine) {
  struct Case {
    const char* row;
    const char* why;
  };
  const Case cases[] = {
      {"Ftalk 0 すきま", "expected"},
      {"Ftalk\t0", "expected"},
      {"Ftalk_lunch\t0\tおひる", "unknown table"},
      {"Ftalk\t82\tはみだし", "not 0 to 81"},
      {"Ftalk\t-1\tまいなす", "not 0 to 81"},
      {"Ftalk\tx1\tもじ", "not 0 to 81"},
      {"Ftalk\t0\t", "empty text"},
      {"Ftalk\t0\t{master", "unclosed"},
      {"Ftalk\t0\tmaster}", "stray"},
      {"Ftalk\t0\t{name}さん", "unknown slot {name}"},
      {"Ftalk\t0\tタブ\tいり", "tab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    LogCapture log;
    DialogueData data;
    // Parse returns the number of rows it skipped.
    EXPECT_EQ(data.Parse(std::string("Ftalk\t0\tよし\n") + c.row + "\nFtalk\t0\tよし2\n", "dialogue/bad.txt"),
              1);
    // The message is indexed below, so the test must stop here if there is none.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("dialogue/bad.txt:2: "), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.why), std::string::npos) << log.lines[0];
    // The good lines around it still count.
    EXPECT_EQ(data.Entry(Theme::Ftalk, 0).size(), 2u);
  }
}

TEST(DialogueData, GapsAreFilledSoThatTheFairyCanAlwaysSpeak) {
  DialogueData data;
  // The two situation rows become ids 0 and 1, leaving 2 to 6 as the gap. Parsing comes before the
  // log capture, so what is captured comes from FillGaps.
  data.Parse(
      "Ftalk\t3\tやあ\n"
      "Ftalk_tokubetu\t3\tうまれた\n"
      "Ftalk_tokubetu\t3\t{okaeri}\n",
      "dialogue/gaps.txt");
  LogCapture log;
  data.FillGaps();
  EXPECT_FALSE(log.lines.empty());
  const DialogueData::Line neutral = {Text(std::string(DialogueData::kNeutralLine))};
  EXPECT_EQ(data.Entry(Theme::Ftalk, 3).size(), 1u);  // kept as it was
  EXPECT_EQ(data.Entry(Theme::Ftalk, 4), std::vector<DialogueData::Line>{neutral});
  EXPECT_EQ(data.Entry(Theme::Ftalk_nadenade, 3), std::vector<DialogueData::Line>{neutral});
  // The entry is filled up at its end: the given lines keep their index, here {okaeri} at 1, and
  // the last added one is at 6.
  ASSERT_EQ(data.Entry(Theme::Ftalk_tokubetu, 3).size(), 7u);
  EXPECT_EQ(data.Entry(Theme::Ftalk_tokubetu, 3)[1], (DialogueData::Line{Ref(Slot::okaeri)}));
  EXPECT_EQ(data.Entry(Theme::Ftalk_tokubetu, 3)[6], neutral);
  // Tables that may be empty stay empty.
  EXPECT_TRUE(data.Entry(Theme::Ftalk_food, 3).empty());
}

TEST(DialogueData, LoadReadsTheFamilyFilesAndSurvivesAMissingOne) {
  const std::filesystem::path root = engine::Application::DataFolder() / "resources";
  std::filesystem::create_directories(root / "dialogue");
  // The stream is a temporary that closes at the end of this statement, so the text is written out
  // before Load reads it. The second row has an unclosed brace.
  std::ofstream(root / "dialogue" / "kurione.txt") << "Ftalk\t0\tふよ\nFtalk\t0\t{oops\n";
  const char* before = std::getenv("BLOOMHOLLOW_RESOURCES");
  // Copied because the pointer from getenv may no longer be valid after setenv.
  const std::string saved = before ? before : "";
  setenv("BLOOMHOLLOW_RESOURCES", root.c_str(), 1);
  LogCapture log;
  const DialogueData data = DialogueData::Load();
  // Put back right after Load, so that later tests in this process do not read from the folder
  // removed below. If the variable was unset, it is now an empty string.
  setenv("BLOOMHOLLOW_RESOURCES", saved.c_str(), 1);
  std::filesystem::remove_all(root);

  EXPECT_EQ(data.Entry(Theme::Ftalk, 0), (std::vector<DialogueData::Line>{{Text("ふよ")}}));
  // Species 30 is in no row of the one file written, so its entry comes from gap filling.
  EXPECT_EQ(data.Entry(Theme::Ftalk, 30).size(), 1u);  // the neutral line
  auto logged = [&](const std::string& what) {
    for (const auto& line : log.lines)
      if (line.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(logged("dialogue/kurione.txt:2:"));
  EXPECT_TRUE(logged("dialogue/doran.txt is missing"));
}

// A small set of lines: one per theme for species 0, with every slot its builder reads.
class TalksFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    data.Parse(
        "Ftalk\t0\t{master}さん\\n{aisatu}\n"
        "Ftalk\t0\t{fairy}だよ{arigatou}\n"
        "Ftalk_food\t0\t{food}{oisii}{master}\n"
        "Ftalk_surukoto\t0\t{surukoto}\n"
        "Ftalk_place\t0\t{place}\n"
        "Ftalk_foodsurukoto\t0\t{food}と{surukoto}\n"
        "Ftalk_surukotoplace\t0\t{surukoto}を{place}で\n"
        "Ftalk_placefood\t0\t{place}の{food}\n"
        "Ftalk_morning\t0\tあさ{master}\n"
        "Ftalk_daytime\t0\tひる\n"
        "Ftalk_night\t0\tよる{fairy}\n"
        "Ftalk_nadenade\t0\tなでなで{arigatou}\n"
        "Ftalk\t81\tがおー\n",
        "dialogue/fixture.txt");
    // Rows are added one at a time in the order of the situation ids, so the position in this list
    // is the index in entry 0 of Ftalk_tokubetu.
    for (const char* s :
         {"{master}", "{okaeri}", "{itteki}", "{tadaima}", "{itadaki}", "{gotisou}{oisii}", "！？"})
      data.Parse(std::string("Ftalk_tokubetu\t0\t") + s + "\n", "dialogue/fixture.txt");
  }
  DialogueData data;
};

TEST_F(TalksFixture, BeforeAnySlotIsSetOnlyTheFragmentsRemain) {
  Talks talks(data);
  const Talks::Table general = talks.Ftalk_l();
  ASSERT_EQ(general.size(), 82u);
  // An unset slot adds nothing, so the first line keeps just its fragment with the break at the
  // end.
  EXPECT_EQ(general[0], (std::vector<std::string>{"さん\n", "だよ"}));
  EXPECT_EQ(general[81], std::vector<std::string>{"がおー"});
  EXPECT_TRUE(general[1].empty());  // an entry without lines is still there
  // A line made of slots alone becomes an empty string and is not dropped. This keeps the number
  // of lines, and with it the index of each situation line checked below.
  EXPECT_EQ(talks.Ftalk_food_l()[0], std::vector<std::string>{""});
  EXPECT_EQ(talks.Ftalk_tokubetu_l()[0], (std::vector<std::string>{"", "", "", "", "", "", "！？"}));
}

TEST_F(TalksFixture, EachBuilderJoinsItsOwnLinesWithTheSlots) {
  Talks talks(data);
  talks.food = "もも";
  talks.surukoto = "あそび";
  talks.place = "雲の上";
  talks.master = "ゆう";
  talks.fairy = "ぷー";
  talks.aisatu = "おはよう";
  talks.itadaki = "いただきます";
  talks.gotisou = "ごちそうさま";
  talks.itteki = "いってきます";
  talks.tadaima = "ただいま";
  talks.okaeri = "おかえりなさい";
  talks.arigatou = "ありがとう";
  talks.oisii = "おいしい";

  // Pairs each builder with the field it must fill, as member pointers, so that one loop covers
  // them all.
  struct Case {
    Talks::Table (Talks::*build)();
    Talks::Table Talks::*field;
    std::vector<std::string> entry0;
  };
  const Case cases[] = {
      {&Talks::Ftalk_l, &Talks::Ftalk, {"ゆうさん\nおはよう", "ぷーだよありがとう"}},
      {&Talks::Ftalk_food_l, &Talks::Ftalk_food, {"ももおいしいゆう"}},
      {&Talks::Ftalk_surukoto_l, &Talks::Ftalk_surukoto, {"あそび"}},
      {&Talks::Ftalk_place_l, &Talks::Ftalk_place, {"雲の上"}},
      {&Talks::Ftalk_foodsurukoto_l, &Talks::Ftalk_foodsurukoto, {"ももとあそび"}},
      {&Talks::Ftalk_surukotoplace_l, &Talks::Ftalk_surukotoplace, {"あそびを雲の上で"}},
      {&Talks::Ftalk_placefood_l, &Talks::Ftalk_placefood, {"雲の上のもも"}},
      {&Talks::Ftalk_morning_l, &Talks::Ftalk_morning, {"あさゆう"}},
      {&Talks::Ftalk_daytime_l, &Talks::Ftalk_daytime, {"ひる"}},
      {&Talks::Ftalk_night_l, &Talks::Ftalk_night, {"よるぷー"}},
      {&Talks::Ftalk_nadenade_l, &Talks::Ftalk_nadenade, {"なでなでありがとう"}},
      {&Talks::Ftalk_tokubetu_l,
       &Talks::Ftalk_tokubetu,
       {"ゆう", "おかえりなさい", "いってきます", "ただいま", "いただきます", "ごちそうさまおいしい",
        "！？"}},
  };
  for (const Case& c : cases) {
    // The parentheses around the member access are needed because a call binds tighter than the .*
    // operator.
    const Talks::Table built = (talks.*c.build)();
    ASSERT_EQ(built.size(), 82u);
    EXPECT_EQ(built[0], c.entry0);
    EXPECT_EQ(talks.*c.field, built);  // stored in its own field
  }
  // None of the builders above fills this field, although the itadaki slot is set.
  EXPECT_TRUE(talks.Ftalk_itadaki.empty());
}

TEST_F(TalksFixture, ATableBuiltEarlierKeepsItsTextWhenASlotChanges) {
  Talks talks(data);
  talks.food = "もも";
  // Not const, because the test changes it below. Only food is set, so {food}{oisii}{master} gives
  // just the food.
  Talks::Table first = talks.Ftalk_food_l();
  talks.food = "りんご";
  const Talks::Table second = talks.Ftalk_food_l();
  EXPECT_EQ(first[0][0], "もも");
  EXPECT_EQ(second[0][0], "りんご");
  EXPECT_EQ(talks.Ftalk_food[0][0], "りんご");

  // The caller may change what it was given; the next build is fresh.
  first[0].push_back("よけい");
  // Empties the entry in the field itself; the next build must replace it whole, not add to what
  // is left.
  talks.Ftalk_food[0].clear();
  EXPECT_EQ(talks.Ftalk_food_l()[0], std::vector<std::string>{"りんご"});
}

}  // namespace
