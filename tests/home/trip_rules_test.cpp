// The loot draw and the away panel's countdown.
#include <gtest/gtest.h>

#include "home/trip_rules.h"
#include "model/tanken_list.h"

namespace {

// A roll counts from 1 and belongs to the first entry whose running total reaches it. The totals
// are 1, 4, 7, 11, 13 and 15, so roll 4 still gives 17 and roll 5 already gives 18.
TEST(TripRules, TheRollWalksTheWeightsInOrder) {
  const Tanken_List lists;
  // Umi: (9,1) (17,3) (18,3) (19,4) (24,2) (25,2): total 15.
  EXPECT_EQ(home::TotalWeight(lists.Umi_l), 15);
  const struct {
    int roll;
    int food;
  } cases[] = {{1, 9}, {2, 17}, {4, 17}, {5, 18}, {7, 18}, {8, 19}, {11, 19}, {12, 24}, {14, 25}, {15, 25}};
  for (const auto& c : cases)
    EXPECT_EQ(home::PickFood(lists.Umi_l, c.roll), c.food) << c.roll;
  // Over all 15 rolls a food comes up as often as its weight says.
  int nineteens = 0;
  for (int roll = 1; roll <= 15; ++roll)
    nineteens += home::PickFood(lists.Umi_l, roll) == 19;
  EXPECT_EQ(nineteens, 4);
  // With nothing to draw from, the result is food 0.
  EXPECT_EQ(home::PickFood({}, 1), 0);
}

TEST(TripRules, TripLengthsAndTheirYield) {
  EXPECT_EQ(home::YieldForLength(60).coinsMin, 100);
  EXPECT_EQ(home::YieldForLength(60).drawsMax, 12);
  EXPECT_EQ(home::YieldForLength(15).coinsMax, 199);
  EXPECT_EQ(home::YieldForLength(0).drawsMax, 3);
  // A length the table does not know yields neither coins nor draws.
  const home::TripYield none = home::YieldForLength(30);
  EXPECT_EQ(none.coinsMax + none.drawsMax, 0);
}

TEST(TripRules, CountdownTruncatesMinutesAndSeconds) {
  EXPECT_EQ(home::CountdownText(14 * 60 + 30), "帰還まであと14分30秒");
  EXPECT_EQ(home::CountdownText(40), "帰還まであと0分40秒");
  // Rounding would print 60 seconds here.
  EXPECT_EQ(home::CountdownText(59.9), "帰還まであと0分59秒");
  EXPECT_EQ(home::CountdownText(3600), "帰還まであと60分0秒");
}

}  // namespace
