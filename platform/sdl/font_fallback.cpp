/*
 * Draws and measures lines holding characters the main font lacks, borrowing glyphs from other
 * installed faces. Split gives each code point a face index, -1 for the main font, and both
 * Measure and Render start from its pieces, so they agree on which face draws what. Face lookups,
 * opened fonts and file mappings are cached in the object; a failed lookup or font opening is
 * remembered too and not tried again. The cached indices point into faces_, which must therefore
 * only be appended to.
 */
#include "platform/sdl/font_fallback.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/log.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/fontconfig_sort.h"

namespace sdl {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Joiners and variation selectors shape the character before them; alone they would draw as boxes.
bool Shaping(char32_t c) {
  return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0020 && c <= 0xE007F) ||
         (c >= 0xE0100 && c <= 0xE01EF);
}

// A four-byte sequence can decode to a value above U+10FFFF; it counts as not provided, as does
// every character of a null font.
bool Provides(TTF_Font* font, char32_t c) {
  return font != nullptr && c <= 0x10FFFF && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

// Pieces are rebuilt from decoded code points, so a malformed byte comes out as U+FFFD. U+3042
// takes the three-byte branch and gives E3 81 82.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::optional<FontFace> FindFaceFor(char32_t codePoint) {
  // An outline face scales with the text; a bitmap-only one (colour emoji) is taken only when no outline
  // face has the character.
  std::optional<FontFace> outline, bitmap;
  SortFonts(
      [codePoint](FcPattern* pattern) {
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, codePoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        // The pattern keeps its own hold on the set, so the local one is released.
        FcCharSetDestroy(wanted);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
      },
      [&](FcPattern* font, const FcCharSet* chars) {
        // Sorting ranks by closeness and does not promise the character, so each face's own set is
        // checked.
        if (!FcCharSetHasChar(chars, codePoint)) return false;
        auto face = FaceOf(font);
        if (!face) return false;
        // A face that does not state whether it scales is treated as an outline face.
        FcBool scalable = FcTrue;
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) {
          if (!bitmap) bitmap = face;
          // Returning false keeps the search going for an outline face; the first bitmap face
          // stays as the reserve.
          return false;
        }
        outline = face;
        return true;
      });
  if (outline) return outline;
  return bitmap;
}

FallbackFonts::~FallbackFonts() {
  // This body runs before the members are destroyed, so the fonts close while the mappings in
  // files_ that they read from still exist. Null entries are openings that failed.
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
}

int FallbackFonts::FaceFor(char32_t codePoint) {
  if (auto it = byCodePoint_.find(codePoint); it != byCodePoint_.end()) return it->second;
  int index = -1;
  if (auto face = FindFaceFor(codePoint)) {
    auto same = std::find_if(faces_.begin(), faces_.end(), [&](const FontFace& f) {
      return f.file == face->file && f.index == face->index;
    });
    // Without a match, same is the end and index equals the current size, which is the slot
    // push_back fills next: with two faces known, the new one gets 2.
    index = static_cast<int>(same - faces_.begin());
    if (same == faces_.end()) faces_.push_back(*face);
  }
  byCodePoint_[codePoint] = index;
  return index;
}

TTF_Font* FallbackFonts::Font(int face, int pixels) {
  const auto key = std::make_pair(face, pixels);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // face must be an index that FaceFor returned, not -1: at() throws for anything outside faces_.
  const FontFace& f = faces_.at(static_cast<std::size_t>(face));
  // One mapping per path serves all sizes and all faces of a collection.
  auto& file = files_[f.file];
  if (!file) file = FontFile::Map(f.file);
  TTF_Font* font = OpenFont(file, f.file, pixels, f.index);
  if (font == nullptr) engine::Log::Error("cannot open font " + f.file + ": " + TTF_GetError());
  fonts_[key] = font;
  return font;
}

bool FallbackFonts::Needed(TTF_Font* main, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    // ASCII is taken to be in the main font, which spares plain lines the decoding and the
    // lookups.
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++i;
      continue;
    }
    const char32_t c = DecodeUtf8(utf8, i);
    // A character that no installed face has does not ask for fallbacks, since they could not draw
    // it either.
    if (!Shaping(c) && !Provides(main, c) && FaceFor(c) >= 0) return true;
  }
  return false;
}

std::vector<FallbackFonts::Piece> FallbackFonts::Split(TTF_Font* main, int pixels, std::string_view utf8) {
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = DecodeUtf8(utf8, i);
    int face = -1;
    if (Shaping(c)) {
      // Kept with the character it shapes when that face has it; dropped otherwise.
      if (pieces.empty()) continue;
      face = pieces.back().face;
      if (!Provides(face < 0 ? main : Font(face, pixels), c)) continue;
    } else if (!Provides(main, c)) {
      // This is -1 again when no face has the character, which leaves it to the main font.
      face = FaceFor(c);
    }
    // Neighbours with the same face share a piece: "ab", an emoji and "c" make three pieces, with
    // the main font first and last.
    if (pieces.empty() || pieces.back().face != face) pieces.push_back({face, {}});
    AppendUtf8(pieces.back().text, c);
  }
  return pieces;
}

SDL_Surface* FallbackFonts::RenderPiece(TTF_Font* main, int pixels, const Piece& piece, bool& fitted) {
  fitted = false;
  TTF_Font* font = piece.face < 0 ? main : Font(piece.face, pixels);
  if (font == nullptr) return nullptr;
  Surface drawn(TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!drawn) return nullptr;
  Surface argb(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return nullptr;
  // A bitmap face draws at its own size: brought to the main font's line height.
  const int height = TTF_FontHeight(main);
  // Up to a quarter over the line height is left alone, so slightly taller outline faces are not
  // resampled. At a main height of 32 the limit is 40: a glyph 136 by 128 is brought to 34 by 32.
  if (argb->h > height * 5 / 4 && height > 0) {
    const int width = std::max(1, static_cast<int>(std::lround(1.0 * argb->w * height / argb->h)));
    Surface scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!scaled) return nullptr;
    // Without blending, colour and alpha are copied as they are instead of being mixed with the
    // empty target.
    SDL_SetSurfaceBlendMode(argb.get(), SDL_BLENDMODE_NONE);
    SDL_Rect to{0, 0, width, height};
    SDL_BlitScaled(argb.get(), nullptr, scaled.get(), &to);
    fitted = true;
    return scaled.release();
  }
  return argb.release();
}

int FallbackFonts::Measure(TTF_Font* main, int pixels, std::string_view utf8) {
  int total = 0;
  for (const Piece& piece : Split(main, pixels, utf8)) {
    TTF_Font* font = piece.face < 0 ? main : Font(piece.face, pixels);
    int w = 0, h = 0;
    if (font == nullptr || TTF_SizeUTF8(font, piece.text.c_str(), &w, &h) != 0) continue;
    const int height = TTF_FontHeight(main);
    // The same limit and scaling as in RenderPiece; change both together, or measured and drawn
    // widths drift apart.
    if (h > height * 5 / 4 && h > 0) w = static_cast<int>(std::lround(1.0 * w * height / h));
    total += w;
  }
  return total;
}

SDL_Surface* FallbackFonts::Render(TTF_Font* main, int pixels, std::string_view utf8) {
  std::vector<Surface> drawn;
  std::vector<int> tops;
  int width = 0;
  const int ascent = TTF_FontAscent(main), height = TTF_FontHeight(main);
  for (const Piece& piece : Split(main, pixels, utf8)) {
    bool fitted = false;
    Surface s(RenderPiece(main, pixels, piece, fitted));
    // A piece that cannot be drawn takes no width, and the following ones close up.
    if (!s) continue;
    TTF_Font* font = piece.face < 0 ? main : Font(piece.face, pixels);
    // On the main font's baseline; a piece brought to the line height fills it.
    tops.push_back(fitted ? 0 : ascent - TTF_FontAscent(font));
    width += s->w;
    drawn.push_back(std::move(s));
  }
  if (drawn.empty() || width <= 0 || height <= 0) return nullptr;
  SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (line == nullptr) return nullptr;
  SDL_FillRect(line, nullptr, 0);
  int x = 0;
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    SDL_SetSurfaceBlendMode(drawn[k].get(), SDL_BLENDMODE_NONE);
    SDL_Rect to{x, tops[k], drawn[k]->w, drawn[k]->h};
    SDL_BlitSurface(drawn[k].get(), nullptr, line, &to);
    x += drawn[k]->w;
  }
  // The caller owns the surface and frees it.
  return line;
}

}  // namespace sdl
