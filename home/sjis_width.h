#pragma once

#include <string_view>

// Bytes that UTF-8 text takes in Shift_JIS (code page 932): full-width characters 2, ASCII and half-width
// kana 1. A character that code page cannot hold (an emoji, say) or a byte that is not UTF-8 counts 1.
int SjisByteCount(std::string_view utf8);
