#pragma once

// The text forms of numbers in the save store, always in the C locale whatever the process locale.

#include <string>
#include <string_view>

namespace value_text {

// "1000", "-3".
std::string FormatInt(int value);

// A 32-bit int with optional white space around it and one leading sign; any other text (empty, a decimal
// point, a group separator, out of range) reads as 0.
int ParseInt(std::string_view text);

// The general form with at most 7 significant digits; exponent form only below 0.0001 in magnitude or from
// 10 million up: "5", "0.5", "0.3333333", "1E-05", "1E+07".
std::string FormatFloat(float value);

// Decimal text with optional white space around it, a sign, group separators (","), a decimal point and an
// exponent; also "NaN", "Infinity" and "-Infinity". Any other text, or a value out of the float's range,
// reads as 0.
float ParseFloat(std::string_view text);

}  // namespace value_text
