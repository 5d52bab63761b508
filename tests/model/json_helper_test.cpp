/*
 * Checks that lists of records and plain values survive the trip to JSON and back inside an object
 * with one "Items" array.
 */
#include "model/json_helper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

struct Reminder {
  int id = 0;
  std::string title;
  float delay = 0;
  BH_RECORD_FIELDS(id, title, delay)
};

TEST(JsonHelper, ArraysRoundTripThroughTheItemsWrapper) {
  const std::vector<Reminder> queue{{1, "おなかすいた", 0.5f}, {3, "ただいま", 120}};
  const std::string compact = JsonHelper::ToJson(queue);
  // Fields appear in the order the macro lists them, and a whole float keeps its ".0".
  EXPECT_EQ(
      compact,
      R"({"Items":[{"id":1,"title":"おなかすいた","delay":0.5},{"id":3,"title":"ただいま","delay":120.0}]})");
  for (const std::string& text : {compact, JsonHelper::ToJson(queue, true)}) {
    std::vector<Reminder> back = JsonHelper::FromJson<Reminder>(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].id, 3);
    EXPECT_EQ(back[1].title, "ただいま");
    EXPECT_EQ(back[0].delay, 0.5f);
  }
  EXPECT_NE(JsonHelper::ToJson(queue, true).find("\n    \"Items\""), std::string::npos);
  EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{}), R"({"Items":[]})");
  // A missing "Items" reads as an empty list, but one that is not an array throws.
  EXPECT_TRUE(JsonHelper::FromJson<int>("{}").empty());
  EXPECT_THROW(JsonHelper::FromJson<Reminder>(R"({"Items":{"id":1}})"), nlohmann::json::exception);
}

}  // namespace
