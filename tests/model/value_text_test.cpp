/*
 * Pins down how value_text turns numbers into text and back: which spellings are accepted, what
 * falls back to zero, and how floats are rounded when written. Each table test runs its rows
 * through one function and prints the failing input.
 */
#include "model/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Spaces, tabs and line ends around the number are dropped, and the rest must be one decimal
// integer that fits an int. Anything else gives 0 rather than a partial result: "12.5" is 0, not
// 12, and 2147483648, one above the maximum, is 0 as well.
TEST(ValueText, IntsReadLikeTheStoreExpects) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"7", 7},
      {"-3", -3},
      {" 42 ", 42},
      {"\t+42\n", 42},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", 0},
      {"-2147483649", 0},
      {"12.5", 0},
      {"4,200", 0},
      {"", 0},
      {"  ", 0},
      {"+", 0},
      {"+-5", 0},
      {"--5", 0},
      {"4 2", 0},
      {"0x10", 0},
      {R"({"target":[1]})", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(value_text::ParseInt(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(value_text::FormatInt(1000), "1000");
  EXPECT_EQ(value_text::FormatInt(-3), "-3");
}

// Plain notation covers magnitudes from 0.0001 to 9999999, with an exponent of at least two digits
// outside that. Rounding is to seven significant digits, so 1234.5678 becomes "1234.568".
TEST(ValueText, FloatsWriteAtMostSevenDigitsWithExponentOnlyAtTheEnds) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {5.0f, "5"},
      {0.5f, "0.5"},
      {0.002f, "0.002"},
      {-2.25f, "-2.25"},
      {0.0f, "0"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {-0.000012345f, "-1.2345E-05"},
      {9999999.0f, "9999999"},
      {10000000.0f, "1E+07"},
      {123456789.0f, "1.234568E+08"},
      {999.9999f, "999.9999"},
      {1234.5678f, "1234.568"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(value_text::FormatFloat(c.value), c.text) << c.value;
}

// Unlike ints, floats may hold a comma after a digit, so "4,200" is 4200, but a leading comma
// gives 0. An overflow such as "1e400" also gives 0, while a written infinity is kept.
TEST(ValueText, FloatsReadLeniently) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {
      {"12.5", 12.5f},   {" 0.5 ", 0.5f},    {"+5", 5.0f},
      {"-0.25", -0.25f}, {"4,200", 4200.0f}, {"1E-05", 1e-5f},
      {"1e+07", 1e7f},   {"2.5E3", 2500.0f}, {".5", 0.5f},
      {"5.", 5.0f},      {"", 0.0f},         {"abc", 0.0f},
      {"1.2.3", 0.0f},   {",5", 0.0f},       {"1e", 0.0f},
      {"1e400", 0.0f},   {"5 kg", 0.0f},     {R"({"target":[]})", 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(value_text::ParseFloat(c.text), c.value) << '"' << c.text << '"';
  // NaN is unequal to itself, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(value_text::ParseFloat("NaN")));
  EXPECT_EQ(value_text::ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
}

// One third is stored as about 0.33333334, but its text "0.3333333" reads back as the neighbouring
// float, about 0.33333331. A float saved as text can therefore change slightly.
TEST(ValueText, SevenDigitsGiveTheNearestFloatNotAlwaysTheWrittenOne) {
  const float third = 1.0f / 3.0f;
  const float back = value_text::ParseFloat(value_text::FormatFloat(third));
  EXPECT_EQ(back, 0.3333333f);
  EXPECT_NE(back, third);
}

}  // namespace
