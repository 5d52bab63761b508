#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/log.h"
#include "platform/sdl/recolor.h"

namespace sdl {
namespace {

constexpr int kMaxRasterSide = 4096;
constexpr int kNative = INT_MIN;  // a PNG at its own size
constexpr int kExact = INT_MAX;   // made at one drawn size

bool IsSvg(const std::string& file) {
  return file.size() > 4 && SDL_strcasecmp(file.c_str() + file.size() - 4, ".svg") == 0;
}

// Converts to RGBA bytes (R, G, B, A in memory) and frees the original.
SDL_Surface* ToRgba(SDL_Surface* s) {
  if (s == nullptr || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return converted;
}

}  // namespace

std::size_t TextureCache::KeyHash::operator()(const KeyRef& k) const {
  std::size_t h = std::hash<std::string_view>()(k.file);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<const void*>()(k.runtime));
  mix(static_cast<std::size_t>(k.step));
  mix(static_cast<std::size_t>(k.width) << 16 ^ static_cast<std::size_t>(k.height));
  mix(static_cast<std::size_t>(k.hue));
  mix(static_cast<std::size_t>(k.sat));
  mix(static_cast<std::size_t>(k.source));
  return h;
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_)
    SDL_DestroyTexture(entry.texture.texture);
}

int TextureCache::ScaleStep(float drawScale) {
  if (!(drawScale > 0)) drawScale = 1;
  return static_cast<int>(std::ceil(std::log2(drawScale) * 4 - 1e-4));
}

float TextureCache::StepScale(int step) {
  return std::exp2(step / 4.f);
}

const CachedTexture* TextureCache::ForSprite(const engine::Sprite& sprite, float drawScale, float hue,
                                             float saturation) {
  if (sprite.texture) return ForTexture(sprite.texture, hue, saturation);
  if (sprite.file.empty() || failed_.count(sprite.file)) return nullptr;
  const bool svg = IsSvg(sprite.file);
  const bool neutral = IsNeutralRecolor(hue, saturation);
  KeyRef key{sprite.file,
             nullptr,
             kNative,
             0,
             0,
             neutral ? 0 : static_cast<int>(std::lround(hue * 10)),
             neutral ? 1000 : static_cast<int>(std::lround(saturation * 1000))};
  int width = 0, height = 0;
  if (svg) {
    const int own = std::max({sprite.width, sprite.height, 1});
    key.step = std::min(ScaleStep(drawScale), ScaleStep(static_cast<float>(kMaxRasterSide) / own));
    const float scale = StepScale(key.step);
    width = std::max(1, static_cast<int>(std::lround(std::max(sprite.width, 1) * scale)));
    height = std::max(1, static_cast<int>(std::lround(std::max(sprite.height, 1) * scale)));
  }
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.texture;
  }
  SDL_Surface* surface = nullptr;
  if (svg) {
    if (SDL_RWops* rw = SDL_RWFromFile(sprite.file.c_str(), "rb")) {
      surface = IMG_LoadSizedSVG_RW(rw, width, height);
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(sprite.file.c_str());
  }
  surface = ToRgba(surface);
  if (surface == nullptr) {
    failed_[sprite.file] = true;
    engine::Log::Warning("cannot load image " + sprite.file + ": " + SDL_GetError());
    return nullptr;
  }
  return Store(key, surface, hue, saturation);
}

const CachedTexture* TextureCache::ForSpriteAt(const engine::Sprite& sprite, int width, int height, float hue,
                                               float saturation) {
  if (sprite.texture) return ForTexture(sprite.texture, hue, saturation);
  if (sprite.file.empty() || failed_.count(sprite.file)) return nullptr;
  width = std::clamp(width, 1, kMaxRasterSide);
  height = std::clamp(height, 1, kMaxRasterSide);
  const bool neutral = IsNeutralRecolor(hue, saturation);
  const KeyRef key{sprite.file,
                   nullptr,
                   kExact,
                   width,
                   height,
                   neutral ? 0 : static_cast<int>(std::lround(hue * 10)),
                   neutral ? 1000 : static_cast<int>(std::lround(saturation * 1000))};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.texture;
  }
  auto request = requests_.find(key);
  if (request == requests_.end()) request = requests_.emplace(Key(key), Request{}).first;
  Request& r = request->second;
  if (r.lastFrame + 1 == frame_) {
    ++r.frames;
  } else if (r.lastFrame != frame_) {
    r.frames = 1;
  }
  r.lastFrame = frame_;
  if (r.frames >= kSettleFrames) {
    requests_.erase(request);
    if (SDL_Surface* surface = LoadExact(sprite, width, height)) return Store(key, surface, hue, saturation);
  }
  const float scale = std::max(static_cast<float>(width) / std::max(sprite.width, 1),
                               static_cast<float>(height) / std::max(sprite.height, 1));
  return ForSprite(sprite, scale, hue, saturation);
}

SDL_Surface* TextureCache::LoadExact(const engine::Sprite& sprite, int width, int height) {
  SDL_Surface* surface = nullptr;
  if (IsSvg(sprite.file)) {
    // The rasteriser keeps the aspect: draw at the larger scale, then stretch if the drawing is not uniform.
    const float scale = std::max(static_cast<float>(width) / std::max(sprite.width, 1),
                                 static_cast<float>(height) / std::max(sprite.height, 1));
    if (SDL_RWops* rw = SDL_RWFromFile(sprite.file.c_str(), "rb")) {
      surface = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(std::lround(sprite.width * scale))),
                                    std::max(1, static_cast<int>(std::lround(sprite.height * scale))));
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(sprite.file.c_str());
  }
  surface = ToRgba(surface);
  if (surface == nullptr || (surface->w == width && surface->h == height)) return surface;
  SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (sized != nullptr && SDL_SoftStretchLinear(surface, nullptr, sized, nullptr) != 0) {
    SDL_FreeSurface(sized);
    sized = nullptr;
  }
  SDL_FreeSurface(surface);
  return sized;
}

const CachedTexture* TextureCache::ForTexture(const std::shared_ptr<const engine::Texture>& texture,
                                              float hue, float saturation) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return nullptr;
  const bool neutral = IsNeutralRecolor(hue, saturation);
  KeyRef key{{},
             texture.get(),
             kNative,
             0,
             0,
             neutral ? 0 : static_cast<int>(std::lround(hue * 10)),
             neutral ? 1000 : static_cast<int>(std::lround(saturation * 1000))};
  if (auto it = entries_.find(key); it != entries_.end()) {
    // Same object still alive and unchanged: reuse. A new object at a recycled address is rebuilt.
    if (it->second.runtime.lock() == texture && it->second.version == texture->version) {
      it->second.lastUsed = frame_;
      return &it->second.texture;
    }
    Drop(it);
  }
  const std::size_t need = static_cast<std::size_t>(texture->width) * texture->height * texture->channels;
  if (texture->pixels.size() < need || (texture->channels != 3 && texture->channels != 4)) return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, texture->width, texture->height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < texture->height; ++y) {
    auto* dst = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    const std::uint8_t* src =
        texture->pixels.data() + static_cast<std::size_t>(y) * texture->width * texture->channels;
    if (texture->channels == 4) {
      std::copy(src, src + texture->width * 4, dst);
    } else {
      for (int x = 0; x < texture->width; ++x, src += 3, dst += 4) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        dst[3] = 255;
      }
    }
  }
  const CachedTexture* made = Store(key, surface, hue, saturation);
  if (made != nullptr) {
    Entry& e = entries_.find(key)->second;
    e.runtime = texture;
    e.version = texture->version;
  }
  return made;
}

const CachedTexture* TextureCache::Store(const KeyRef& key, SDL_Surface* surface, float hue,
                                         float saturation) {
  if (!IsNeutralRecolor(hue, saturation)) {
    SDL_LockSurface(surface);
    Recolor(static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch,
            HueSaturationMatrix(hue, saturation));
    SDL_UnlockSurface(surface);
  }
  bool opaque = true;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row =
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  // ARGB8888 is the window's own order: the software renderer then blends without swapping channels.
  if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
    SDL_FreeSurface(surface);
    surface = argb;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (texture == nullptr) {
    engine::Log::Warning(std::string("cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ++builds_;
  Entry entry;
  entry.texture = {texture, w, h, opaque, builds_};
  entry.bytes = static_cast<std::size_t>(w) * h * 4;
  entry.lastUsed = frame_;
  bytes_ += entry.bytes;
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    Drop(it);
  }
  it = entries_.emplace(Key(key), std::move(entry)).first;
  return &it->second.texture;
}

TextureCache::KeyRef TextureCache::MadeKey(const Made& m) {
  // Kinds of made textures sit just above the native step of loaded ones.
  return {{}, nullptr, INT_MIN + 1 + m.kind, m.width, m.height, m.angle, m.detail, m.source};
}

const CachedTexture* TextureCache::FindMade(const Made& made) {
  auto it = entries_.find(MadeKey(made));
  if (it == entries_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second.texture;
}

const CachedTexture* TextureCache::KeepMade(const Made& made, SDL_Texture* texture, int width, int height) {
  if (texture == nullptr) return nullptr;
  const KeyRef key = MadeKey(made);
  if (auto it = entries_.find(key); it != entries_.end()) Drop(it);
  ++builds_;
  Entry entry;
  entry.texture = {texture, width, height, false, builds_};
  entry.bytes = static_cast<std::size_t>(width) * height * 4;
  entry.lastUsed = frame_;
  bytes_ += entry.bytes;
  return &entries_.emplace(Key(key), std::move(entry)).first->second.texture;
}

void TextureCache::Drop(Map<Entry>::iterator it) {
  bytes_ -= it->second.bytes;
  SDL_DestroyTexture(it->second.texture.texture);
  entries_.erase(it);
}

void TextureCache::EndFrame() {
  // Run-time textures whose owner is gone are dropped at once; the rest only above the budget.
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (it->first.rest.runtime != nullptr && it->second.runtime.expired()) Drop(it);
    it = next;
  }
  // Sizes asked for once and then no more are forgotten.
  if (frame_ % 64 == 0) {
    for (auto it = requests_.begin(); it != requests_.end();) {
      it = it->second.lastFrame + 1 < frame_ ? requests_.erase(it) : std::next(it);
    }
  }
  if (bytes_ > budget_) {
    std::vector<std::pair<std::uint64_t, Map<Entry>::iterator>> old;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->second.lastUsed < frame_) old.emplace_back(it->second.lastUsed, it);
    }
    std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, it] : old) {
      if (bytes_ <= budget_) break;
      Drop(it);
    }
  }
  ++frame_;
}

}  // namespace sdl
