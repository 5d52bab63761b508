/*
 * Round trips small structs through record_json: Dump turns a struct that lists its members in
 * BH_RECORD_FIELDS into JSON text, and Parse builds a default struct and lays the text over it.
 * Fairy nests Badge alone and in a list, which takes both directions through strings, numbers,
 * lists and records. The later tests feed Parse text that Dump would not write: members left out,
 * wrong shapes, numbers too large for their field and bytes that are not UTF-8.
 */
#include "model/record_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Both defaults differ from an empty string and zero, so a test can tell a kept default from a
// member that was merely zeroed.
struct Badge {
  std::string label = "none";
  int level = 1;
  BH_RECORD_FIELDS(label, level)
};

struct Fairy {
  float onaka = 0.5f;
  int love = 0;
  bool use_teisizai = false;
  std::string name = "ぴよ";
  std::vector<int> status_list{0, 0, 0, 0, 0, 0};
  std::vector<float> scales;
  std::vector<std::string> accessory_name_list;
  Badge badge;
  std::vector<Badge> badges;
  BH_RECORD_FIELDS(onaka, love, use_teisizai, name, status_list, scales, accessory_name_list, badge, badges)
};

TEST(RecordJson, WritesDeclaredFieldsInOrderWithShortestFloats) {
  Fairy fairy;
  fairy.onaka = 0.1f;
  fairy.scales = {1.0f / 3.0f, 0.002f};
  fairy.badges = {Badge{"王冠", 3}};
  // Members come out in the order the macro lists them. A float gets just enough digits to read
  // back as the same float: 0.1f gives 0.1, and a third gives 0.33333334.
  EXPECT_EQ(record_json::Dump(fairy),
            R"({"onaka":0.1,"love":0,"use_teisizai":false,"name":"ぴよ","status_list":[0,0,0,0,0,0],)"
            R"("scales":[0.33333334,0.002],"accessory_name_list":[],"badge":{"label":"none","level":1},)"
            R"("badges":[{"label":"王冠","level":3}]})");
}

TEST(RecordJson, RoundTripsEveryFieldExactly) {
  Fairy fairy;
  fairy.onaka = 0.7f;
  fairy.love = -999;
  fairy.use_teisizai = true;
  fairy.name = "ヒカリ \"quoted\"\n";
  fairy.status_list = {999, 1, 2, 3, 4, 5};
  fairy.scales = {1.0f / 3.0f, -1e-7f, 123456.78f};
  fairy.accessory_name_list = {"ribbon", ""};
  fairy.badge = {"星", 9};
  fairy.badges = {{"a", 1}, {"b", 2}};

  Fairy back = record_json::Parse<Fairy>(record_json::Dump(fairy));
  // Floats are compared exactly, with no tolerance, because the shortest digits must lead back to
  // the identical value.
  EXPECT_EQ(back.onaka, fairy.onaka);
  EXPECT_EQ(back.love, fairy.love);
  EXPECT_EQ(back.use_teisizai, fairy.use_teisizai);
  EXPECT_EQ(back.name, fairy.name);
  EXPECT_EQ(back.status_list, fairy.status_list);
  EXPECT_EQ(back.scales, fairy.scales);
  EXPECT_EQ(back.accessory_name_list, fairy.accessory_name_list);
  EXPECT_EQ(back.badge.label, "星");
  ASSERT_EQ(back.badges.size(), 2u);
  EXPECT_EQ(back.badges[1].level, 2);
}

TEST(RecordJson, MissingMembersKeepConstructorDefaultsAndUnknownOnesAreIgnored) {
  // A record written before "love" and "badge" existed, with a member this build no longer knows.
  Fairy back = record_json::Parse<Fairy>(R"({"onaka":0.25,"retired":7,"badge":{"level":4}})");
  EXPECT_EQ(back.onaka, 0.25f);
  EXPECT_EQ(back.love, 0);
  EXPECT_EQ(back.name, "ぴよ");
  EXPECT_EQ(back.status_list, std::vector<int>(6, 0));
  // The text's badge holds a level but no label. Reading merges into the nested default record
  // instead of replacing it, so level becomes 4 and label stays "none".
  EXPECT_EQ(back.badge.label, "none");
  EXPECT_EQ(back.badge.level, 4);
}

TEST(RecordJson, TextOfTheWrongShapeThrows) {
  // In turn: a number and a list where a record belongs, a string for an int, an object for a
  // list, text cut short and empty text. They share one exception base, so a single catch covers
  // them.
  for (const char* text : {"5", "[1,2]", R"({"love":"many"})", R"({"status_list":{"a":1}})", "{", ""}) {
    EXPECT_THROW(record_json::Parse<Fairy>(text), nlohmann::json::exception) << text;
  }
}

struct Counters {
  int i = 0;
  unsigned u = 0;
  long long ll = 0;
  float f = 0;
  BH_RECORD_FIELDS(i, u, ll, f)
};

TEST(RecordJson, NumbersOutsideAFieldsRangeAreHeldAtItsEnds) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  constexpr float kFloatMax = std::numeric_limits<float>::max();
  // Fractions are cut toward zero, so -12.9 reads as -12. Whole numbers are held too: 3000000000
  // is above the int maximum of 2147483647 and reads as that maximum, and -5 reads as 0 in an
  // unsigned field.
  const struct {
    const char* json;
    int i;
    unsigned u;
    long long ll;
    float f;
  } cases[] = {
      {R"({"i":1e30,"u":1e30,"ll":1e30,"f":1e300})", kMax, std::numeric_limits<unsigned>::max(),
       std::numeric_limits<long long>::max(), kFloatMax},
      {R"({"i":-1e30,"u":-1e30,"ll":-1e30,"f":-1e300})", kMin, 0, std::numeric_limits<long long>::min(),
       -kFloatMax},
      {R"({"i":3000000000,"u":-5,"ll":18446744073709551615,"f":3})", kMax, 0,
       std::numeric_limits<long long>::max(), 3},
      {R"({"i":-3000000000,"u":4294967296,"ll":-9223372036854775808,"f":0.5})", kMin,
       std::numeric_limits<unsigned>::max(), std::numeric_limits<long long>::min(), 0.5f},
      {R"({"i":-12.9,"u":12.9,"ll":2147483647.5,"f":-0})", -12, 12, 2147483647, 0},
  };
  for (const auto& c : cases) {
    const Counters back = record_json::Parse<Counters>(c.json);
    EXPECT_EQ(back.i, c.i) << c.json;
    EXPECT_EQ(back.u, c.u) << c.json;
    EXPECT_EQ(back.ll, c.ll) << c.json;
    EXPECT_EQ(back.f, c.f) << c.json;
  }
}

TEST(RecordJson, BytesThatAreNotUtf8ReadAsReplacementCharacters) {
  // U+FFFD, the replacement character, as its three UTF-8 bytes.
  const std::string kBad = "\xEF\xBF\xBD";
  // Each bad byte here becomes its own mark: the two bytes of the cut character give two marks,
  // the three of the surrogate give three.
  const std::pair<std::string, std::string> cases[] = {
      {"ぴよ", "ぴよ"},
      {"\xF0\x9F\x8C\xB8 ok", "\xF0\x9F\x8C\xB8 ok"},  // a four-byte character stays
      {"a\xFF"
       "b",
       "a" + kBad + "b"},                               // a stray byte
      {"\xE3\x81", kBad + kBad},                        // a character cut short
      {"\xC0\xAF", kBad + kBad},                        // an overlong form
      {"\xED\xA0\x80", kBad + kBad + kBad},             // a surrogate
      {"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},  // above U+10FFFF
  };
  for (const auto& [raw, read] : cases) {
    EXPECT_EQ(record_json::ValidUtf8(raw), read);
    // The raw bytes are spliced into the JSON text unescaped, so Parse itself has to replace them
    // rather than throw.
    Fairy back = record_json::Parse<Fairy>(R"({"name":")" + raw + R"("})");
    EXPECT_EQ(back.name, read);
  }
}

}  // namespace
