#include "model/record_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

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
  EXPECT_EQ(back.badge.label, "none");
  EXPECT_EQ(back.badge.level, 4);
}

TEST(RecordJson, TextOfTheWrongShapeThrows) {
  for (const char* text : {"5", "[1,2]", R"({"love":"many"})", R"({"status_list":{"a":1}})", "{", ""}) {
    EXPECT_THROW(record_json::Parse<Fairy>(text), nlohmann::json::exception) << text;
  }
}

}  // namespace
