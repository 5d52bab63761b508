/*
 * Finds installed faces through fontconfig and tests which characters they cover. SortFonts runs
 * the query: fill describes what is wanted, then visit sees the candidates in order and ends the
 * walk by returning true. FindJapaneseFont builds on it, while FaceCovers examines one given file
 * directly. Both test coverage through DecodeUtf8, which moves forward on each call, even over bad
 * bytes, so the loops end.
 */
#include "platform/sdl/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/sdl/fontconfig_sort.h"

namespace sdl {
namespace {

// Kana, katakana, kanji and full-width forms that every line of the game may hold.
constexpr std::string_view kJapaneseSample = "あいうえおがぱんアイウエオヴー漢字食妖精探検図鑑。、「」！？～";

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// Empty text counts as covered. A malformed byte decodes to U+FFFD and passes only if the set
// holds that character.
bool CharSetCovers(const FcCharSet* set, std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    if (!FcCharSetHasChar(set, DecodeUtf8(utf8, i))) return false;
  }
  return true;
}

}  // namespace

// i must be below s.size(), since the first byte is read unchecked.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The leading bits give the length: 110 means two bytes, 1110 three, 11110 four. A stray
  // continuation byte gets 0 and is handled as bad.
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask strips the length bits: for three bytes 0x7F >> 3 leaves the low four. E3 81 82 goes
  // 3, 0xC1, 0x3042.
  char32_t cp = len == 1 ? b : b & (0x7F >> len);
  for (int k = 1; k < len; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return cp;
}

std::optional<FontFace> FaceOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
  FontFace face;
  // The string belongs to the pattern, so it is copied before the font set is destroyed.
  face.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
    face.family = reinterpret_cast<const char*>(family);
  }
  return face;
}

bool SortFonts(const std::function<void(FcPattern*)>& fill,
               const std::function<bool(FcPattern* font, const FcCharSet* chars)>& visit) {
  if (!FcInit()) return false;
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  fill(pattern.get());
  // Both substitutions have to follow fill and precede the sort, which expects a completed
  // pattern.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // FcFalse turns trimming off: fonts that add no new characters stay in the list, so visit can
  // still choose them for other traits.
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
      FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  if (!fonts) return false;
  for (int i = 0; i < fonts->nfont; ++i) {
    // font and chars belong to the set and are gone once this function returns; visit must copy
    // what it keeps.
    FcPattern* font = fonts->fonts[i];
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || chars == nullptr) continue;
    if (visit(font, chars)) break;
  }
  return true;
}

std::optional<FontFace> FindJapaneseFont() {
  // Best match first; the first font that really has the glyphs wins (a sorted list ends in fonts that
  // only come close), and a proportional one before a fixed-width one, so that Latin text reads well.
  std::optional<FontFace> proportional, fixedWidth;
  SortFonts(
      [](FcPattern* pattern) {
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
      },
      [&](FcPattern* font, const FcCharSet* chars) {
        if (!CharSetCovers(chars, kJapaneseSample)) return false;
        FcBool scalable = FcFalse;
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) return false;
        auto face = FaceOf(font);
        if (!face) return false;
        // A face that states no spacing counts as proportional.
        int spacing = FC_PROPORTIONAL;
        if (FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch &&
            spacing != FC_PROPORTIONAL) {
          // Only the best fixed-width face is kept, and the search goes on: a proportional face
          // further down the list still wins over it.
          if (!fixedWidth) fixedWidth = face;
          return false;
        }
        proportional = face;
        return true;
      });
  if (proportional) return proportional;
  return fixedWidth;
}

bool FaceCovers(const FontFace& face, std::string_view utf8Sample) {
  if (!FcInit()) return false;
  int count = 0;
  // This reads the face from the file itself, so the file need not be among the fonts fontconfig
  // lists.
  std::unique_ptr<FcPattern, PatternDeleter> pattern(
      FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face.file.c_str()), face.index, nullptr, &count));
  if (!pattern) return false;
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(pattern.get(), FC_CHARSET, 0, &chars) != FcResultMatch || chars == nullptr)
    return false;
  return CharSetCovers(chars, utf8Sample);
}

}  // namespace sdl
