/*
 * Turns lines of text into SDL textures and keeps them for later frames, with one font opened per
 * whole pixel size. Measuring and rendering round the size alike, so a measured width belongs to
 * the line drawn. Run and Touch stamp a line with the current frame number; EndFrame destroys only
 * lines with an older stamp, and only over budget. A TextRun pointer is therefore good until the
 * end of the frame after its last stamp.
 */
#include "platform/sdl/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/log.h"

namespace sdl {

// file_ reads face_.file because the parameter has been moved from by then; this relies on face_
// being declared before file_.
TextRenderer::TextRenderer(SDL_Renderer* renderer, FontFace face, std::size_t budgetBytes)
    : renderer_(renderer), face_(std::move(face)), file_(FontFile::Map(face_.file)), budget_(budgetBytes) {}

TextRenderer::~TextRenderer() {
  // The textures belong to the renderer, so it must still exist here.
  for (auto& [pixels, runs] : runs_)
    for (auto& [text, entry] : runs)
      SDL_DestroyTexture(entry.run.texture);
  for (auto& [size, font] : fonts_)
    TTF_CloseFont(font);
}

int TextRenderer::Pixels(float fontSize) {
  // 23.5 becomes 24, 0.3 becomes 1 and 900 becomes 512.
  return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512);
}

TTF_Font* TextRenderer::Font(int pixels) {
  if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
  TTF_Font* font = OpenFont(file_, face_.file, pixels, face_.index);
  if (font == nullptr) {
    engine::Log::Error("cannot open font " + face_.file + ": " + TTF_GetError());
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  // A failed open is stored as null too, so it is logged once per size and not tried again.
  fonts_[pixels] = font;
  return font;
}

float TextRenderer::Measure(std::string_view utf8, float fontSize) {
  if (utf8.empty()) return 0;
  TTF_Font* font = Font(Pixels(fontSize));
  if (font == nullptr) return 0;
  int w = 0, h = 0;
  const std::string text(utf8);
  if (fallback_.Needed(font, text))
    return static_cast<float>(fallback_.Measure(font, Pixels(fontSize), text));
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

float TextRenderer::LineHeight(float fontSize) {
  TTF_Font* font = Font(Pixels(fontSize));
  return font == nullptr ? fontSize * 1.25f : static_cast<float>(TTF_FontLineSkip(font));
}

namespace {

// Colours a white line as the renderer's colour modulation would when drawing it: each channel times the
// colour's, over 255.
void Tint(SDL_Surface* s, std::uint32_t rgb) {
  const Uint32 mr = rgb >> 16 & 0xFF, mg = rgb >> 8 & 0xFF, mb = rgb & 0xFF;
  if (s->format->BytesPerPixel != 4) return;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, in bytes, since a row may be padded beyond its w pixels.
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
      row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(r * mr / 255), static_cast<Uint8>(g * mg / 255),
                           static_cast<Uint8>(b * mb / 255), a);
    }
  }
  SDL_UnlockSurface(s);
}

}  // namespace

const TextRun* TextRenderer::Run(std::string_view utf8, float fontSize, std::uint32_t rgb) {
  if (utf8.empty() || renderer_ == nullptr) return nullptr;
  const int pixels = Pixels(fontSize);
  // The top byte is dropped so that 0xFF00FF00 and 0x00FF00 share one cached line.
  rgb &= 0xFFFFFF;
  Runs& runs = runs_[{pixels, rgb}];
  if (auto it = runs.find(utf8); it != runs.end()) {
    it->second.lastUsed = frame_;
    return it->second.run.texture != nullptr ? &it->second.run : nullptr;
  }
  Entry entry;
  entry.lastUsed = frame_;
  std::string text(utf8);
  if (TTF_Font* font = Font(pixels)) {
    if (SDL_Surface* s = fallback_.Needed(font, text)
                             ? fallback_.Render(font, pixels, text)
                             : TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
      if (rgb != 0xFFFFFF) Tint(s, rgb);
      entry.run.texture = SDL_CreateTextureFromSurface(renderer_, s);
      entry.run.width = s->w;
      entry.run.height = s->h;
      entry.bytes = static_cast<std::size_t>(s->w) * s->h * 4;
      SDL_FreeSurface(s);
      if (entry.run.texture != nullptr) SDL_SetTextureBlendMode(entry.run.texture, SDL_BLENDMODE_BLEND);
      ++renders_;
    }
  }
  bytes_ += entry.bytes;
  auto [it, inserted] = runs.emplace(std::move(text), entry);
  // The entry's address is known only once it is in the map; later insertions do not move it, so
  // slot and the returned pointer hold.
  it->second.run.slot = &it->second;
  return it->second.run.texture != nullptr ? &it->second.run : nullptr;
}

void TextRenderer::Touch(const TextRun& run) {
  if (run.slot != nullptr) static_cast<Entry*>(const_cast<void*>(run.slot))->lastUsed = frame_;
}

void TextRenderer::EndFrame() {
  if (bytes_ > budget_) {
    struct Old {
      std::uint64_t used;
      Runs* runs;
      Runs::iterator it;
    };
    std::vector<Old> old;
    for (auto& [pixels, runs] : runs_) {
      for (auto it = runs.begin(); it != runs.end(); ++it) {
        // Lines drawn this frame are passed over, so bytes_ may stay above the budget.
        if (it->second.lastUsed < frame_) old.push_back({it->second.lastUsed, &runs, it});
      }
    }
    std::sort(old.begin(), old.end(), [](const Old& a, const Old& b) { return a.used < b.used; });
    // With a budget of 100 and old lines of 60 and 50 beside 40 in use, dropping the older 60
    // leaves 90 and the loop stops.
    for (const Old& o : old) {
      if (bytes_ <= budget_) break;
      bytes_ -= o.it->second.bytes;
      SDL_DestroyTexture(o.it->second.run.texture);
      o.runs->erase(o.it);
    }
  }
  ++frame_;
}

}  // namespace sdl
