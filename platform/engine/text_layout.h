#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

// Where text sits in its box.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Splits UTF-8 text into code points.
std::vector<std::string> SplitCodePoints(std::string_view utf8);
// Number of code points of UTF-8 text.
int CodePointCount(std::string_view utf8);

// Breaks text into lines: at "\n", and (when maxWidth > 0) before the code point that would overflow the
// width measured by the backend (Latin words stay whole when they fit on a line; closing punctuation and
// small kana never start a line: they hang at the end of the line before).
std::vector<std::string> WrapText(std::string_view utf8, float fontSize, float maxWidth);

}  // namespace engine
