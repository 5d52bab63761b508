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

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontFace face, std::size_t budgetBytes)
    : renderer_(renderer), face_(std::move(face)), budget_(budgetBytes) {}

TextRenderer::~TextRenderer() {
  for (auto& [key, entry] : runs_)
    SDL_DestroyTexture(entry.run.texture);
  for (auto& [size, font] : fonts_)
    TTF_CloseFont(font);
}

int TextRenderer::Pixels(float fontSize) {
  return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512);
}

TTF_Font* TextRenderer::Font(int pixels) {
  if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(face_.file.c_str(), pixels, face_.index);
  if (font == nullptr) {
    engine::Log::Error("cannot open font " + face_.file + ": " + TTF_GetError());
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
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

const TextRun* TextRenderer::Run(const std::string& utf8, float fontSize) {
  if (utf8.empty() || renderer_ == nullptr) return nullptr;
  const int pixels = Pixels(fontSize);
  std::string key = std::to_string(pixels);
  key += '\x1f';
  key += utf8;
  if (auto it = runs_.find(key); it != runs_.end()) {
    it->second.lastUsed = frame_;
    return it->second.run.texture != nullptr ? &it->second.run : nullptr;
  }
  Entry entry;
  entry.lastUsed = frame_;
  if (TTF_Font* font = Font(pixels)) {
    if (SDL_Surface* s = fallback_.Needed(font, utf8)
                             ? fallback_.Render(font, pixels, utf8)
                             : TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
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
  auto [it, inserted] = runs_.emplace(std::move(key), entry);
  return it->second.run.texture != nullptr ? &it->second.run : nullptr;
}

void TextRenderer::EndFrame() {
  if (bytes_ > budget_) {
    std::vector<std::pair<std::uint64_t, std::string>> old;
    for (const auto& [key, entry] : runs_) {
      if (entry.lastUsed < frame_) old.emplace_back(entry.lastUsed, key);
    }
    std::sort(old.begin(), old.end());
    for (const auto& [used, key] : old) {
      if (bytes_ <= budget_) break;
      auto it = runs_.find(key);
      bytes_ -= it->second.bytes;
      SDL_DestroyTexture(it->second.run.texture);
      runs_.erase(it);
    }
  }
  ++frame_;
}

}  // namespace sdl
