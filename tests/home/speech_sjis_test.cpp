// Width of the speech bubble's rows in Shift_JIS bytes.
#include <gtest/gtest.h>

#include <string>

#include "home/sjis_width.h"

namespace {

TEST(SjisByteCount, CountsLikeCodePage932) {
  struct Case {
    std::string text;
    int bytes;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"あいう", 6},
      {"ｱｲｳﾟ", 4},       // half-width kana
      {"もも1こ～", 9},  // mixed, with the wave dash CP932 maps
      {"①Ⅱ㈱", 6},       // vendor characters of code page 932
      {"ぷー😀ぷー", 9},  // an emoji counts one and the count goes on
      {"a\xff"
       "b",
       3},              // so does a stray byte
      {"\xe3\x81", 2},  // a cut sequence: one per byte
  };
  for (const Case& c : cases)
    EXPECT_EQ(SjisByteCount(c.text), c.bytes) << c.text;
}

}  // namespace
