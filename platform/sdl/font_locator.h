#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sdl {

// A font file and the face inside it (font collections hold several).
struct FontFace {
  std::string file;
  int index = 0;
  std::string family;
};

// Asks fontconfig for the best font for Japanese whose glyphs cover kana and common kanji. nullopt when
// the machine has none.
std::optional<FontFace> FindJapaneseFont();

// Decodes the UTF-8 code point at s[i] and moves i past it; U+FFFD for a bad byte (i moves by one).
char32_t DecodeUtf8(std::string_view s, size_t& i);

// True when the face has a glyph for every code point of the UTF-8 sample.
bool FaceCovers(const FontFace& face, std::string_view utf8Sample);

// What the player reads when no Japanese font is installed.
inline constexpr const char* kNoJapaneseFontMessage =
    "No Japanese font found: install one, for example with \"apt-get install fonts-ipafont-gothic\".";

}  // namespace sdl
