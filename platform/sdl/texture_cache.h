#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace sdl {

// A texture ready to draw and the pixel size it was made at.
struct CachedTexture {
  SDL_Texture* texture = nullptr;  // nullptr until asked for, for pixels kept without one (TextureOf)
  int width = 0, height = 0;
  bool opaque = false;   // every pixel fully covered: can be copied without blending
  std::uint64_t id = 0;  // different for every texture the cache makes, never reused
  // Its pixels on the CPU (ARGB, rows of width pixels) where the cache keeps them, else nullptr.
  const std::uint32_t* pixels = nullptr;
  const void* slot = nullptr;  // the cache's own record of it (TextureCache::Touch)
};

// Textures of sprites, made on first use and kept while there is room. A sprite drawn at one size for a few
// frames gets a texture of exactly that size (an SVG rasterised at it, a PNG scaled once), which draws as a
// straight copy: sharp and fast. While its size keeps changing (a tap bounce) it is drawn from the nearest
// quarter-octave step of an SVG, or from a PNG's own pixels. "_Hue"/"_Sat" recolour on the CPU once per
// (image, size, hue, saturation).
//
// Textures are found by the sprite or run-time texture object they show (its address, checked against a weak
// reference so that a new object at a freed address is never given the old one's texture), never by hashing
// a file name. What a frame draws is found again through a small table of fixed size in front of the index,
// so that a frame costs the same however many textures are held. A texture drawn notes the frame on itself
// (and, the first time in a frame, its turn at the back of a queue of what was drawn), so that neither a
// drawing nor the end of a frame touches more than what it draws, drops and the few run-time textures;
// the least recently drawn are found at the front of that queue when room must be made.
class TextureCache {
 public:
  // budgetBytes: textures not drawn in the current frame are dropped, oldest first, above this size.
  TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite's image for drawing at drawScale screen pixels per image pixel: an SVG at the step at or
  // above it, a PNG at its own size. nullptr when it cannot be loaded (logged once per file).
  const CachedTexture* ForSprite(const engine::SpritePtr& sprite, float drawScale, float hue,
                                 float saturation);
  // The sprite's image for drawing at width x height screen pixels: exactly that size at once for a sprite
  // that has no texture yet, and for one that has, once the size has held for kSettleFrames frames (else as
  // ForSprite, so that a size that keeps changing is not rasterised every frame). Of the sizes that
  // settle, at most kExactPixelsPerFrame pixels are rasterised in one frame (at least one texture), so that
  // a scene full of resized sprites settles over a few frames instead of stalling one.
  const CachedTexture* ForSpriteAt(const engine::SpritePtr& sprite, int width, int height, float hue,
                                   float saturation);
  static constexpr int kSettleFrames = 3;
  static constexpr std::size_t kExactPixelsPerFrame = 256 * 1024;
  // Between these two calls, the textures of sprites that ForSprite and ForSpriteAt would load or
  // rasterise are only noted (they return nullptr for them, and gathered() counts such answers);
  // MakeGathered then makes them all, on up to kMakingThreads threads, so that a frame full of new sprites
  // (a scene's first) waits for the slowest of them rather than for their sum. Ask again afterwards to
  // draw them; what could not be loaded is then loaded and reported as without gathering.
  void BeginGathering();
  void MakeGathered();
  std::uint64_t gathered() const { return gathered_; }
  static constexpr std::size_t kMakingThreads = 4;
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
  // Keeps a texture just made (the cache owns it from now on), with its pixels where they are kept (ARGB,
  // width x height; else empty).
  const CachedTexture* KeepMade(const Made& made, SDL_Texture* texture, int width, int height,
                                std::vector<std::uint32_t> pixels = {});
  // Keeps pixels made on the CPU (ARGB, width x height). Where the cache keeps pixels, SDL's texture of them
  // is made only when something asks for it (TextureOf): the backend's own copies draw them without one.
  // nullptr when they cannot be kept.
  const CachedTexture* KeepMadePixels(const Made& made, std::vector<std::uint32_t> pixels, int width,
                                      int height);
  // SDL's texture of a texture the cache handed out, still held: made now from its pixels where it was
  // kept without one; nullptr when it cannot be made.
  SDL_Texture* TextureOf(const CachedTexture& texture);
  // Keeps every texture's pixels on the CPU beside it from now on, for a backend that copies them itself
  // (the pixels count against the budget too).
  void KeepPixels(bool on) { keepPixels_ = on; }
  bool keepsPixels() const { return keepPixels_; }
  // Counts a texture the cache handed out, still held, as drawn in this frame, as finding it again would:
  // for a drawing prepared in an earlier frame and drawn again as it was.
  void Touch(const CachedTexture& texture);
  // Ends a frame: drops run-time textures whose owner let them go (all of them when there are at most
  // kOwnerChecks, else that many looked at in turn), and what does not fit the budget.
  void EndFrame();
  // Bytes of pixels held.
  std::size_t bytes() const { return bytes_; }
  // True when the end of this frame will drop textures for room.
  bool overBudget() const { return bytes_ > budget_; }
  // Textures held.
  std::size_t size() const { return index_.size(); }
  // Rasterisations and recolours done so far (for benchmarks and tests).
  std::uint64_t builds() const { return builds_; }

  // The raster step for a scale: scale 2^(step / 4) is the smallest step at or above it.
  static int ScaleStep(float drawScale);
  static float StepScale(int step);

 private:
  struct Key {
    const void* image = nullptr;  // the Sprite or run-time Texture shown; nullptr for made textures
    int step = 0;                 // SVG steps; kNative and kExact for the others
    int width = 0, height = 0;    // kExact: the size
    int hue = 0;                  // tenths of a degree (made textures: their angle)
    int sat = 0;                  // thousandths (made textures: their detail)
    std::uint64_t source = 0;     // made textures: what they were made from
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    CachedTexture texture;
    std::uint64_t lastUsed = 0;  // the frame it was last drawn in
    std::uint64_t turn = 0;      // its place in drawn_, counted from the queue's first place ever
    Key key;
    std::size_t bytes = 0;
    std::uint64_t version = 0;
    std::weak_ptr<const void> owner;    // the sprite or run-time texture; unset for made textures
    std::vector<std::uint32_t> pixels;  // what texture.pixels shows, where kept
    std::list<Entry>::iterator self;    // where it is in order_
    bool runtime = false;
    std::size_t runtimeSlot = 0;  // run-time: where it is in runtime_
  };
  using Order = std::list<Entry>;  // where the entries live, never moved
  struct Request {
    Key key;
    std::uint64_t lastFrame = 0;
    int frames = 0;
  };
  using Requests = std::list<Request>;  // most recently asked first
  // A slot of the table in front of the index: the entry last found under a key of its hash.
  struct Recent {
    Key key;
    Order::iterator it;
    bool set = false;
  };
  static constexpr std::size_t kRecentSlots = 1024;  // a power of two, above what one frame draws

  static Key MadeKey(const Made& made);
  // SDL's texture of ARGB pixels, blending; nullptr when it cannot be made.
  SDL_Texture* UploadPixels(const std::uint32_t* pixels, int width, int height);
  // The two slots of the small table a key may sit in.
  std::array<Recent*, 2> RecentSlots(const Key& key);
  // The entry under the key, not yet counted as drawn; nullptr when there is none.
  Entry* Locate(const Key& key);
  // The entry under the key of an image the caller holds (a sprite, a run-time texture), counted as drawn
  // this frame; nullptr when there is none or its owner is gone (then it is dropped). A live owner at the
  // image's address is the object the texture was made from, a dead one was another object; where the
  // owner kept is the one held, it is alive without its count being read.
  template <class T>
  Entry* Find(const Key& key, const std::shared_ptr<T>& owner) {
    Entry* e = Locate(key);
    if (e == nullptr) return nullptr;
    if ((e->owner.owner_before(owner) || owner.owner_before(e->owner)) && e->owner.expired()) {
      Drop(e->self);
      return nullptr;
    }
    Drawn(*e);
    return e;
  }
  const CachedTexture* Store(const Key& key, SDL_Surface* surface, float hue, float saturation,
                             std::weak_ptr<const void> owner, bool runtime);
  // Pixels ready to upload: recoloured, in the window's order, with whether they cover every pixel.
  struct Raster {
    SDL_Surface* surface = nullptr;
    bool opaque = false;
  };
  // Recolours and converts (takes the surface; any thread).
  static Raster Process(SDL_Surface* surface, float hue, float saturation);
  // Makes the texture (takes the surface).
  const CachedTexture* Upload(const Key& key, Raster raster, std::weak_ptr<const void> owner, bool runtime);
  // A texture noted while gathering.
  struct Job {
    Key key;
    engine::SpritePtr sprite;
    bool exact = false;  // LoadExact, else LoadStep
    int width = 0, height = 0;
    float hue = 0, saturation = 1;
  };
  const CachedTexture* Keep(const Key& key, Entry entry);
  // The image at width x height (an SVG; a PNG at its own size), or exactly width x height; RGBA.
  static SDL_Surface* LoadStep(const engine::Sprite& sprite, int width, int height);
  static SDL_Surface* LoadExact(const engine::Sprite& sprite, int width, int height);
  // Notes the texture for MakeGathered when gathering; false when it is to be made now.
  bool Gather(const Key& key, const engine::SpritePtr& sprite, bool exact, int width, int height, float hue,
              float saturation);
  bool Failed(const engine::Sprite& sprite) const;
  void Drop(Order::iterator it);
  // Counts the entry as drawn in this frame: the first time, it takes a turn at the back of drawn_.
  void Drawn(Entry& entry);
  // The entry's place in drawn_, or nullptr when it has none.
  Entry** TurnOf(const Entry& entry);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  std::uint64_t builds_ = 0;
  std::size_t exactPixels_ = 0;  // rasterised at an exact size this frame
  bool keepPixels_ = false;
  Order order_;
  // Every entry once, at its last first drawing in a frame, oldest first; the places it left are empty, and
  // the queue is made again without them when they outnumber the entries.
  std::deque<Entry*> drawn_;
  std::uint64_t firstTurn_ = 0;  // the turn of drawn_.front()
  std::unordered_map<Key, Order::iterator, KeyHash> index_;
  std::vector<Recent> recent_ = std::vector<Recent>(kRecentSlots);
  std::vector<Order::iterator> runtime_;  // entries of run-time textures, whose owners are checked in turn
  std::size_t runtimeTurn_ = 0;           // the next one checked
  static constexpr std::size_t kOwnerChecks = 8;  // owners checked a frame
  Requests requests_;                             // exact sizes asked for, not made yet
  std::unordered_map<Key, Requests::iterator, KeyHash> requestIndex_;
  std::unordered_set<std::string> failed_;         // files that did not load, logged once
  std::unordered_map<const void*, int> textured_;  // textures held per sprite or run-time texture
  bool gathering_ = false;
  std::uint64_t gathered_ = 0;
  std::vector<Job> jobs_;
};

}  // namespace sdl
