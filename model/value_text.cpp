/*
 * Turns numbers into text and back, keeping no state between calls. Both parsers trim white space
 * first and answer malformed text with 0 instead of an error, so a caller cannot tell a bad value
 * from a stored zero. ParseInt adds up the digits itself, while ParseFloat rebuilds the text in
 * the form from_chars accepts.
 */
#include "model/value_text.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <system_error>

namespace value_text {
namespace {

bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::string FormatInt(int value) {
  // The longest int, "-2147483648", takes 11 characters, so to_chars cannot run out of room.
  char text[16];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

int ParseInt(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  // The negative limit is one higher, 2147483648, so that the smallest int still parses.
  const long long limit =
      negative ? -static_cast<long long>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
  long long value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return 0;
    value = value * 10 + (c - '0');
    // Checked after each digit, so a long run of digits stops before value can overflow.
    if (value > limit) return 0;
  }
  return static_cast<int>(negative ? -value : value);
}

std::string FormatFloat(float value) {
  if (value != value) return "NaN";
  if (value == std::numeric_limits<float>::infinity()) return "Infinity";
  if (value == -std::numeric_limits<float>::infinity()) return "-Infinity";
  // Catches -0 as well, which to_chars would write as "-0".
  if (value == 0) return "0";
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7).ptr;
  std::string result(text, end);
  for (char& c : result) {
    if (c == 'e') c = 'E';
  }
  return result;
}

float ParseFloat(std::string_view text) {
  text = Trim(text);
  if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<float>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<float>::infinity();

  // Check the shape and drop the group separators; from_chars reads what is left.
  std::string number;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A leading plus is dropped because from_chars does not accept one.
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool digits = false;
  // A comma counts only after a digit and its place is not checked: "1,234" and "12,34" both give
  // 1234.
  for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && digits)); ++i) {
    if (text[i] != ',') {
      number += text[i];
      digits = true;
    }
  }
  if (i < text.size() && text[i] == '.') {
    number += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      number += text[i];
      digits = true;
    }
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    number += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool exponentDigits = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      number += text[i];
      exponentDigits = true;
    }
    if (!exponentDigits) return 0;
  }
  if (i != text.size()) return 0;

  float value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // A value beyond the float's range, such as "1E+39", ends here through ec.
  if (ec != std::errc() || end != number.data() + number.size()) return 0;
  return value;
}

}  // namespace value_text
