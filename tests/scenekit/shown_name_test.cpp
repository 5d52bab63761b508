// How the labels show a name: one line, cut where the name fields would have stopped.
#include <gtest/gtest.h>

#include <string>

#include "scenekit/ui_kit.h"

namespace {

// Repeats whole pieces, so n counts characters even where each takes three UTF-8 bytes.
std::string Times(const std::string& piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += piece;
  return s;
}

// The limit of 8 counts code points, not bytes: the four letters, the flower and three kana fill
// it, so only "12" is cut. Each line break character turns into one space, two for \r\n.
TEST(ShownName, CutsWhatTheFieldsWouldNotTakeAndKeepsItOnOneLine) {
  const struct {
    const char* what;
    std::string name, shown;
  } cases[] = {
      {"empty", "", ""},
      {"as long as the field takes", Times("ぷ", 8), Times("ぷ", 8)},
      {"one more", Times("ぷ", 9), Times("ぷ", 8) + "…"},
      {"an edited save's", Times("ぷ", 60000), Times("ぷ", 8) + "…"},
      {"mixed widths", "Momo🌸ちゃん12", "Momo🌸ちゃん…"},
      {"line breaks", "ぷに\nちゃ\r\nん", "ぷに ちゃ  ん"},
      {"a sequence cut short at the end", "ぷに\xE3\x81", "ぷに\xE3\x81"},
      {"stray bytes count one each", Times("\xFF", 12), Times("\xFF", 8) + "…"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ui_kit::ShownName(c.name, ui_kit::kFairyNameLimit), c.shown) << c.what;
  // The limit is a parameter: here 10 letters stay and the eleventh becomes the ellipsis.
  EXPECT_EQ(ui_kit::ShownName(Times("W", 11), ui_kit::kPlayerNameLimit), Times("W", 10) + "…");
}

}  // namespace
