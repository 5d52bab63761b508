#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdl/font_file.h"
#include "platform/sdl/font_locator.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

// The installed face fontconfig offers for a code point, preferring outline faces; nullopt when no face
// has it.
std::optional<FontFace> FindFaceFor(char32_t codePoint);

// Characters the main face cannot draw (emoji in a name, symbols) drawn with other installed faces: a line
// is cut into pieces, each in the first face that has its glyphs, and the pieces are joined on the main
// face's baseline. Faces are found through fontconfig once per code point and opened once per size.
class FallbackFonts {
 public:
  FallbackFonts() = default;
  ~FallbackFonts();
  FallbackFonts(const FallbackFonts&) = delete;
  FallbackFonts& operator=(const FallbackFonts&) = delete;

  // True when the main font lacks a glyph of the line that some other face has.
  bool Needed(TTF_Font* main, std::string_view utf8);
  // Width in pixels of the line drawn with the fallbacks.
  int Measure(TTF_Font* main, int pixels, std::string_view utf8);
  // The line in white on clear (ARGB8888), as TTF_RenderUTF8_Blended draws it; nullptr on failure.
  SDL_Surface* Render(TTF_Font* main, int pixels, std::string_view utf8);

 private:
  struct Piece {
    int face;  // -1: the main font
    std::string text;
  };
  std::vector<Piece> Split(TTF_Font* main, int pixels, std::string_view utf8);
  int FaceFor(char32_t codePoint);
  TTF_Font* Font(int face, int pixels);
  // fitted: a bitmap face's piece brought to the main font's line height.
  SDL_Surface* RenderPiece(TTF_Font* main, int pixels, const Piece& piece, bool& fitted);

  std::vector<FontFace> faces_;
  std::map<char32_t, int> byCodePoint_;  // -1: no face has it
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::map<std::string, std::shared_ptr<const FontFile>> files_;  // by path
};

}  // namespace sdl
