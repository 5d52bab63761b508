#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace sdl {

// A texture ready to draw and the pixel size it was made at.
struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool opaque = false;   // every pixel fully covered: can be copied without blending
  std::uint64_t id = 0;  // different for every texture the cache makes, never reused
};

// Textures of sprites, made on first use and kept while there is room. A sprite drawn at one size for a few
// frames gets a texture of exactly that size (an SVG rasterised at it, a PNG scaled once), which draws as a
// straight copy: sharp and fast. While its size keeps changing (a tap bounce) it is drawn from the nearest
// quarter-octave step of an SVG, or from a PNG's own pixels. "_Hue"/"_Sat" recolour on the CPU once per
// (image, size, hue, saturation).
class TextureCache {
 public:
  // budgetBytes: textures not drawn in the current frame are dropped, oldest first, above this size.
  TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite's image for drawing at drawScale screen pixels per image pixel: an SVG at the step at or
  // above it, a PNG at its own size. nullptr when it cannot be loaded (logged once per file).
  const CachedTexture* ForSprite(const engine::Sprite& sprite, float drawScale, float hue, float saturation);
  // The sprite's image for drawing at width x height screen pixels: exactly that size once the size has
  // held for kSettleFrames frames, else as ForSprite.
  const CachedTexture* ForSpriteAt(const engine::Sprite& sprite, int width, int height, float hue,
                                   float saturation);
  static constexpr int kSettleFrames = 3;
  // Run-time pixels (captures, photos); re-uploaded when their version changes.
  const CachedTexture* ForTexture(const std::shared_ptr<const engine::Texture>& texture, float hue,
                                  float saturation);
  // Textures the backend makes from another texture (a nine-slice composed at one size, a sprite turned to
  // one angle), kept under the same budget. `source` is the id of the texture it was made from; kind,
  // size, angle and detail tell what was made of it.
  struct Made {
    int kind = 0;
    std::uint64_t source = 0;
    int width = 0, height = 0;
    int angle = 0;
    int detail = 0;
  };
  // The texture made so, or nullptr when there is none yet.
  const CachedTexture* FindMade(const Made& made);
  // Keeps a texture just made (the cache owns it from now on).
  const CachedTexture* KeepMade(const Made& made, SDL_Texture* texture, int width, int height);
  // Ends a frame: drops what does not fit the budget.
  void EndFrame();
  // Bytes of pixels held.
  std::size_t bytes() const { return bytes_; }
  // Textures held.
  std::size_t size() const { return entries_.size(); }
  // Rasterisations and recolours done so far (for benchmarks and tests).
  std::uint64_t builds() const { return builds_; }

  // The raster step for a scale: scale 2^(step / 4) is the smallest step at or above it.
  static int ScaleStep(float drawScale);
  static float StepScale(int step);

 private:
  // A key as looked up: it views the file name, so that a lookup makes no string.
  struct KeyRef {
    std::string_view file;
    const engine::Texture* runtime = nullptr;
    int step = 0;               // SVG steps; kNative and kExact for the others
    int width = 0, height = 0;  // kExact: the size
    int hue = 0;                // tenths of a degree (made textures: their angle)
    int sat = 0;                // thousandths (made textures: their detail)
    std::uint64_t source = 0;   // made textures: what they were made from
    bool operator==(const KeyRef&) const = default;
  };
  // A key as stored: it owns the file name.
  struct Key {
    std::string file;
    KeyRef rest;  // file unused
    explicit Key(const KeyRef& k) : file(k.file), rest(k) { rest.file = {}; }
    KeyRef ref() const {
      KeyRef k = rest;
      k.file = file;
      return k;
    }
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyRef& k) const;
    std::size_t operator()(const Key& k) const { return (*this)(k.ref()); }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const { return a.ref() == b.ref(); }
    bool operator()(const KeyRef& a, const Key& b) const { return a == b.ref(); }
    bool operator()(const Key& a, const KeyRef& b) const { return a.ref() == b; }
  };
  template <class V>
  using Map = std::unordered_map<Key, V, KeyHash, KeyEqual>;
  struct Entry {
    CachedTexture texture;
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
    std::uint64_t version = 0;
    std::weak_ptr<const engine::Texture> runtime;
  };

  struct Request {
    std::uint64_t lastFrame = 0;
    int frames = 0;
  };
  static KeyRef MadeKey(const Made& made);
  const CachedTexture* Store(const KeyRef& key, SDL_Surface* surface, float hue, float saturation);
  SDL_Surface* LoadExact(const engine::Sprite& sprite, int width, int height);
  void Drop(Map<Entry>::iterator it);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  std::uint64_t builds_ = 0;
  Map<Entry> entries_;
  Map<Request> requests_;                         // exact sizes asked for, not made yet
  std::unordered_map<std::string, bool> failed_;  // files that did not load, logged once
};

}  // namespace sdl
