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

// Width of one line of text at a font size, as the current engine's backend measures it (one font size per
// code point without an engine).
float MeasureLine(std::string_view utf8, float fontSize);

// Breaks text into lines: at "\n", and (when maxWidth > 0) where the next piece would overflow the width
// measured by the backend. Pieces stay whole while a line has another place to break: a number with its
// sign, decimal point and counter ("-50", "2本"), a Latin word (Latin text breaks at spaces), an opening
// bracket with what follows it, and closing brackets, punctuation and small kana with what comes before;
// a comma or full stop hangs a little past the width instead. Spaces at a break are dropped.
std::vector<std::string> WrapText(std::string_view utf8, float fontSize, float maxWidth);

}  // namespace engine
