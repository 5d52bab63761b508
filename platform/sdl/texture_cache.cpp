/*
 * Finds or makes the SDL texture that a drawing asks for, and drops textures again by owner,
 * version or budget. ForSprite, ForSpriteAt and ForTexture build a Key and look it up; on a miss,
 * pixels go into an RGBA surface, which Process recolours and converts, Upload turns into a
 * texture and Keep enters in order_, index_ and drawn_, and in runtime_ for run-time pixels. Drop
 * undoes all of these together. Process and the loaders touch no members, so MakeGathered can run
 * them on several threads. EndFrame closes a frame by advancing frame_, which eviction and the
 * settle counts compare with.
 */
#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "platform/sdl/recolor.h"

namespace sdl {
namespace {

constexpr int kMaxRasterSide = 4096;
constexpr int kNative = INT_MIN;  // a PNG at its own size
constexpr int kExact = INT_MAX;   // made at one drawn size

// Decided by the name alone, in any letter case: "a.SVG" counts, while a bare ".svg" does not, as
// something must stand before the extension.
bool IsSvg(const std::string& file) {
  return file.size() > 4 && SDL_strcasecmp(file.c_str() + file.size() - 4, ".svg") == 0;
}

// Converts to RGBA bytes (R, G, B, A in memory) and frees the original.
SDL_Surface* ToRgba(SDL_Surface* s) {
  // A failed load passes through as nullptr, so callers need only one check, after the conversion.
  if (s == nullptr || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  // The original is freed even when the conversion fails; the caller then holds nothing and gets
  // nullptr.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return converted;
}

}  // namespace

// Mixes in each field that operator== compares. Width and height share one word: 300x200 gives 300
// * 65536 + 200 = 19661000, so 200x300 hashes from another number.
std::size_t TextureCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>()(k.image);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(k.step));
  mix(static_cast<std::size_t>(k.width) << 16 ^ static_cast<std::size_t>(k.height));
  mix(static_cast<std::size_t>(k.hue));
  mix(static_cast<std::size_t>(k.sat));
  mix(static_cast<std::size_t>(k.source));
  return h;
}

std::array<TextureCache::Recent*, 2> TextureCache::RecentSlots(const Key& key) {
  // Two slots from different bits of the spread hash, so that two keys that share one rarely share both.
  const std::uint64_t h = static_cast<std::uint64_t>(KeyHash()(key)) * 0x9e3779b97f4a7c15ULL;
  // 1024 slots give 10 bits: the first slot is the top 10 bits of h, the second the 10 below them.
  // This holds only while kRecentSlots is a power of two.
  constexpr int kBits = std::countr_zero(kRecentSlots);
  return {&recent_[h >> (64 - kBits)], &recent_[(h >> (64 - 2 * kBits)) & (kRecentSlots - 1)]};
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

// SDL textures are not freed by the list, so they are destroyed here. The renderer has to outlive
// the cache, since SDL destroys a renderer's textures along with it.
TextureCache::~TextureCache() {
  for (Entry& entry : order_) {
    if (entry.texture.texture != nullptr) SDL_DestroyTexture(entry.texture.texture);
  }
}

int TextureCache::ScaleStep(float drawScale) {
  // Written as a negation so that NaN, as well as zero and negative scales, falls back to 1.
  if (!(drawScale > 0)) drawScale = 1;
  // Scale 1.5 gives log2 * 4 = 2.34, so step 3, which StepScale turns back into 1.68. The small
  // subtraction keeps a scale that is a step already, such as 2 (step 4), from being pushed to the
  // next by rounding error.
  return static_cast<int>(std::ceil(std::log2(drawScale) * 4 - 1e-4));
}

float TextureCache::StepScale(int step) {
  return std::exp2(step / 4.f);
}

TextureCache::Entry* TextureCache::Locate(const Key& key) {
  // What the last frames drew is in the small table; the index (whose size grows with what is held, and
  // with it the memory a lookup strays over) only for the rest.
  auto [first, second] = RecentSlots(key);
  // A set slot refers to an entry still in order_, because Drop clears the slots of what it
  // erases; without that, this would follow a dead iterator.
  Recent* recent = first->set && first->key == key     ? first
                   : second->set && second->key == key ? second
                                                       : nullptr;
  if (recent == nullptr) {
    auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    // Into a free slot of the two, else over one not drawn in this frame.
    recent = !first->set || (second->set && first->it->lastUsed != frame_) ? first : second;
    *recent = {key, found->second, true};
  }
  return &*recent->it;
}

// The pointer has to be compared as well as the range: a new entry has turn 0, which may be the
// place of another entry, and a place already left holds nullptr.
TextureCache::Entry** TextureCache::TurnOf(const Entry& entry) {
  if (entry.turn < firstTurn_ || entry.turn - firstTurn_ >= drawn_.size()) return nullptr;
  Entry*& at = drawn_[entry.turn - firstTurn_];
  return at == &entry ? &at : nullptr;
}

// Keeps drawn_ sorted by lastUsed: the entry leaves its old place empty and goes to the back.
// Emptying a place instead of erasing it leaves the turns of the others valid. frame_ starts at 1
// and lastUsed at 0, so a new entry does get a place.
void TextureCache::Drawn(Entry& entry) {
  if (entry.lastUsed == frame_) return;
  entry.lastUsed = frame_;
  if (Entry** was = TurnOf(entry)) *was = nullptr;
  entry.turn = firstTurn_ + drawn_.size();
  drawn_.push_back(&entry);
  // With 10 entries the queue is rebuilt once it has 85 places. As at most 10 of those are in use,
  // the cost of the rebuild is spread over many drawings.
  if (drawn_.size() > 2 * order_.size() + 64) {
    // Made again without its empty places: each entry keeps its turn relative to the others.
    std::deque<Entry*> kept;
    for (Entry* e : drawn_) {
      if (e == nullptr) continue;
      // firstTurn_ stays as it is, so turns are handed out again from there and still match the
      // positions in the new queue.
      e->turn = firstTurn_ + kept.size();
      kept.push_back(e);
    }
    drawn_.swap(kept);
  }
}

// An empty file name counts as failed, so it is neither opened nor logged. Nothing takes a name
// out of failed_, so a file that failed once is not tried again by this cache.
bool TextureCache::Failed(const engine::Sprite& sprite) const {
  return sprite.file.empty() || failed_.count(sprite.file) != 0;
}

const CachedTexture* TextureCache::ForSprite(const engine::SpritePtr& sprite, float drawScale, float hue,
                                             float saturation) {
  if (!sprite) return nullptr;
  if (sprite->texture) return ForTexture(sprite->texture, hue, saturation);
  const bool svg = IsSvg(sprite->file);
  const bool neutral = IsNeutralRecolor(hue, saturation);
  // All neutral recolours are given the same hue and saturation in the key, so they share one
  // texture. Others are rounded: hue 12.34 becomes 123 and saturation 0.5 becomes 500.
  Key key{sprite.get(),
          kNative,
          0,
          0,
          neutral ? 0 : static_cast<int>(std::lround(hue * 10)),
          neutral ? 1000 : static_cast<int>(std::lround(saturation * 1000))};
  int width = 0, height = 0;
  if (svg) {
    const int own = std::max({sprite->width, sprite->height, 1});
    // The step is capped by the longer side: for a sprite 1024 wide the cap is ScaleStep(4) = 8,
    // so a drawScale of 10, step 14 by itself, is made at step 8, 4096 pixels wide.
    key.step = std::min(ScaleStep(drawScale), ScaleStep(static_cast<float>(kMaxRasterSide) / own));
    const float scale = StepScale(key.step);
    width = std::max(1, static_cast<int>(std::lround(std::max(sprite->width, 1) * scale)));
    height = std::max(1, static_cast<int>(std::lround(std::max(sprite->height, 1) * scale)));
  }
  // Looked up before the failure check, so a texture already held is still drawn if its file has
  // since failed to load.
  if (Entry* e = Find(key, sprite)) return &e->texture;
  if (Failed(*sprite)) return nullptr;
  // Comes after the failure check, so that a file known to fail is not noted as a job over and
  // over.
  if (Gather(key, sprite, false, width, height, hue, saturation)) return nullptr;
  SDL_Surface* surface = LoadStep(*sprite, width, height);
  if (surface == nullptr) {
    failed_.insert(sprite->file);
    engine::Log::Warning("cannot load image " + sprite->file + ": " + SDL_GetError());
    return nullptr;
  }
  return Store(key, surface, hue, saturation, sprite, false);
}

const CachedTexture* TextureCache::ForSpriteAt(const engine::SpritePtr& sprite, int width, int height,
                                               float hue, float saturation) {
  if (!sprite) return nullptr;
  if (sprite->texture) return ForTexture(sprite->texture, hue, saturation);
  // Clamped before the key is built, so that 0x0 and 1x1 find the same entry and anything above
  // the limit shares the one at 4096.
  width = std::clamp(width, 1, kMaxRasterSide);
  height = std::clamp(height, 1, kMaxRasterSide);
  const bool neutral = IsNeutralRecolor(hue, saturation);
  const Key key{sprite.get(),
                kExact,
                width,
                height,
                neutral ? 0 : static_cast<int>(std::lround(hue * 10)),
                neutral ? 1000 : static_cast<int>(std::lround(saturation * 1000))};
  if (Entry* e = Find(key, sprite)) return &e->texture;
  // A size that keeps changing (a tap bounce) misses here every frame and is drawn from a step below: the
  // file's name is looked up among those that failed only where it would be loaded.
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  // A sprite without a texture yet is made at its drawn size at once: this frame has to make something
  // for it anyway, and the exact size is no larger than a step and the texture it will keep.
  if (!textured_.contains(sprite.get()) && !Failed(*sprite)) {
    if (Gather(key, sprite, true, width, height, hue, saturation)) return nullptr;
    // Not held to the frame's limit, but counted against it: a new sprite of 400x400 takes 160000
    // of the 262144 pixels and leaves 102144 for sizes that settle in this frame.
    exactPixels_ += pixels;
    // When this load gives nothing, control runs on to ForSprite at the end, which tries the step
    // and, if that fails too, records and logs the file.
    if (SDL_Surface* surface = LoadExact(*sprite, width, height))
      return Store(key, surface, hue, saturation, sprite, false);
  }
  auto request = requestIndex_.find(key);
  if (request == requestIndex_.end()) {
    requests_.push_front(Request{key});
    request = requestIndex_.emplace(key, requests_.begin()).first;
  } else if (request->second != requests_.begin()) {
    // Moving a request to the front keeps the list ordered by lastFrame, which EndFrame relies on
    // when it removes from the back. A splice leaves the iterators in requestIndex_ valid.
    requests_.splice(requests_.begin(), requests_, request->second);
  }
  Request& r = *request->second;
  // Asked for in frames 10, 11 and 12, a size counts 1, 2, 3 and may be made in frame 12. A second
  // request within the same frame matches neither branch and changes nothing.
  if (r.lastFrame + 1 == frame_) {
    ++r.frames;
  } else if (r.lastFrame != frame_) {
    r.frames = 1;
  }
  r.lastFrame = frame_;
  // A size above the whole limit, such as 600x600 = 360000 pixels, can go only when nothing else
  // was made exactly in this frame. One turned away keeps its count and tries again when next
  // asked for.
  if (r.frames >= kSettleFrames && (exactPixels_ == 0 || exactPixels_ + pixels <= kExactPixelsPerFrame) &&
      !Failed(*sprite)) {
    // The list node goes first, while the index iterator that leads to it is still valid; r must
    // not be used after this.
    requests_.erase(request->second);
    requestIndex_.erase(request);
    exactPixels_ += pixels;
    if (SDL_Surface* surface = LoadExact(*sprite, width, height))
      return Store(key, surface, hue, saturation, sprite, false);
  }
  // Takes the larger ratio so that neither side has to be enlarged from the step: a 100x50 sprite
  // drawn at 150x100 asks for scale 2, not 1.5.
  const float scale = std::max(static_cast<float>(width) / std::max(sprite->width, 1),
                               static_cast<float>(height) / std::max(sprite->height, 1));
  return ForSprite(sprite, scale, hue, saturation);
}

// A repeated request adds to gathered_ but not to jobs_, so each key is made once. The job holds
// the sprite by shared pointer, which keeps the address in its key from being reused before
// MakeGathered runs.
bool TextureCache::Gather(const Key& key, const engine::SpritePtr& sprite, bool exact, int width, int height,
                          float hue, float saturation) {
  if (!gathering_) return false;
  ++gathered_;
  if (std::none_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; })) {
    jobs_.push_back(Job{key, sprite, exact, width, height, hue, saturation});
    if (exact) exactPixels_ += static_cast<std::size_t>(width) * height;
  }
  return true;
}

void TextureCache::BeginGathering() {
  gathering_ = true;
}

void TextureCache::MakeGathered() {
  gathering_ = false;
  if (jobs_.empty()) return;
  // Each job reads its file, rasterises and recolours on its own: only the upload needs the renderer.
  // The largest go first, and each thread takes the next job left, so that none waits long for the last.
  std::sort(jobs_.begin(), jobs_.end(),
            [](const Job& a, const Job& b) { return a.width * a.height > b.width * b.height; });
  // Sized before the threads start and not resized after, so each can write its own element
  // without a lock.
  std::vector<Raster> made(jobs_.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // fetch_add hands each index to one thread only. A thread stops when the index it gets is past
    // the last job.
    for (std::size_t i; (i = next.fetch_add(1)) < jobs_.size();) {
      const Job& j = jobs_[i];
      SDL_Surface* loaded =
          j.exact ? LoadExact(*j.sprite, j.width, j.height) : LoadStep(*j.sprite, j.width, j.height);
      made[i] = Process(loaded, j.hue, j.saturation);
    }
  };
  // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1. Ten jobs
  // on eight cores use four threads: three helpers and this one.
  const std::size_t threads = std::min<std::size_t>(
      {jobs_.size(), kMakingThreads, std::max(1u, std::thread::hardware_concurrency())});
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: fewer share the jobs
    }
  }
  work();
  // All helpers must have ended before made is read below, and before jobs_ and the locals they
  // refer to go away.
  for (std::thread& h : helpers)
    h.join();
  for (std::size_t i = 0; i < jobs_.size(); ++i) {
    // What did not load is asked for again by its drawing, which then reports it as before.
    if (made[i].surface != nullptr) Upload(jobs_[i].key, made[i], jobs_[i].sprite, false);
  }
  jobs_.clear();
}

// For anything but an SVG the width and height are ignored; ForSprite passes 0 for both then.
SDL_Surface* TextureCache::LoadStep(const engine::Sprite& sprite, int width, int height) {
  SDL_Surface* surface = nullptr;
  if (IsSvg(sprite.file)) {
    if (SDL_RWops* rw = SDL_RWFromFile(sprite.file.c_str(), "rb")) {
      surface = IMG_LoadSizedSVG_RW(rw, width, height);
      // The SVG loader leaves the stream open, so it is closed here whether or not the drawing
      // loaded.
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(sprite.file.c_str());
  }
  return ToRgba(surface);
}

// A 100x50 SVG wanted at 150x100 is rasterised at scale 2, 200x100, and then stretched to 150x100.
// The caller owns the surface returned; the intermediate one is freed on success and on failure.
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
  const Key key{texture.get(),
                kNative,
                0,
                0,
                neutral ? 0 : static_cast<int>(std::lround(hue * 10)),
                neutral ? 1000 : static_cast<int>(std::lround(saturation * 1000))};
  if (Entry* e = Find(key, texture)) {
    if (e->version == texture->version) return &e->texture;
    // This destroys the entry e points to, so e must not be used below.
    Drop(index_.find(key)->second);  // changed pixels: uploaded again
  }
  // Checked before any row is read, since the copy trusts width, height and channels to stay
  // within pixels.
  const std::size_t need = static_cast<std::size_t>(texture->width) * texture->height * texture->channels;
  if (texture->pixels.size() < need || (texture->channels != 3 && texture->channels != 4)) return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, texture->width, texture->height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < texture->height; ++y) {
    // Rows are addressed through the pitch, as SDL may pad them beyond width * 4 bytes, while the
    // source rows are packed.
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
  const CachedTexture* made = Store(key, surface, hue, saturation, texture, true);
  // Store does not know of versions, so it is set afterwards; left at 0, it would make a texture
  // with any other version be uploaded again at each request.
  if (made != nullptr) index_.find(key)->second->version = texture->version;
  return made;
}

const CachedTexture* TextureCache::Store(const Key& key, SDL_Surface* surface, float hue, float saturation,
                                         std::weak_ptr<const void> owner, bool runtime) {
  return Upload(key, Process(surface, hue, saturation), std::move(owner), runtime);
}

TextureCache::Raster TextureCache::Process(SDL_Surface* surface, float hue, float saturation) {
  if (surface == nullptr) return {};
  // Recolouring and the search for alpha below both work on RGBA bytes, so they come before the
  // conversion to ARGB.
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
      // Byte 3 of a pixel is its alpha; the first one below 255 settles the answer and ends both
      // loops.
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
  return {surface, opaque};
}

const CachedTexture* TextureCache::Upload(const Key& key, Raster raster, std::weak_ptr<const void> owner,
                                          bool runtime) {
  // From here the surface belongs to this method, which frees it on success and on failure.
  SDL_Surface* surface = raster.surface;
  if (surface == nullptr) return nullptr;
  const bool opaque = raster.opaque;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const int w = surface->w, h = surface->h;
  Entry entry;
  // The check of the format matters because Process hands back the RGBA surface when its
  // conversion fails; those bytes must not be kept as ARGB.
  if (texture != nullptr && keepPixels_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    entry.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      const auto* row =
          static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
      std::memcpy(entry.pixels.data() + static_cast<std::size_t>(y) * w, row,
                  static_cast<std::size_t>(w) * 4);
    }
  }
  SDL_FreeSurface(surface);
  if (texture == nullptr) {
    engine::Log::Warning(std::string("cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ++builds_;
  // The pixel pointer survives the moves into Keep and the list, because moving a vector hands
  // over its buffer. Ids start at 1, so a Made source of 0 matches no texture.
  entry.texture = {texture, w, h, opaque, builds_, entry.pixels.empty() ? nullptr : entry.pixels.data()};
  entry.owner = std::move(owner);
  entry.runtime = runtime;
  return Keep(key, std::move(entry));
}

const CachedTexture* TextureCache::Keep(const Key& key, Entry entry) {
  // An entry already under the key is dropped first, or its texture and bytes would stay held with
  // no index entry leading to it. key is read again after this, so it must not refer into that
  // entry.
  if (auto it = index_.find(key); it != index_.end()) Drop(it->second);
  entry.key = key;
  const std::size_t texturePixels = entry.texture.texture != nullptr
                                        ? static_cast<std::size_t>(entry.texture.width) * entry.texture.height
                                        : 0;
  // Counts both copies at 4 bytes a pixel: a 256x256 texture with its pixels kept is 524288 bytes,
  // without them 262144.
  entry.bytes = (texturePixels + entry.pixels.size()) * 4;
  bytes_ += entry.bytes;
  if (key.image != nullptr) ++textured_[key.image];
  order_.push_front(std::move(entry));
  Entry& kept = order_.front();
  // Set only now that the entry is in the list, where its address no longer changes; Touch and
  // TextureOf reach it through slot.
  kept.self = order_.begin();
  kept.texture.slot = &kept;
  Drawn(kept);
  index_.emplace(key, order_.begin());
  if (kept.runtime) {
    kept.runtimeSlot = runtime_.size();
    runtime_.push_back(order_.begin());
  }
  return &kept.texture;
}

// As ids are not reused, a source that is made again has a new id and its old derived textures are
// no longer found; they stay until the budget pushes them out.
TextureCache::Key TextureCache::MadeKey(const Made& m) {
  // Kinds of made textures sit just above the native step of loaded ones.
  return {nullptr, INT_MIN + 1 + m.kind, m.width, m.height, m.angle, m.detail, m.source};
}

// Goes through Locate rather than Find, as made textures have no owner whose life could be
// checked.
const CachedTexture* TextureCache::FindMade(const Made& made) {
  Entry* e = Locate(MadeKey(made));
  if (e == nullptr) return nullptr;
  Drawn(*e);
  return &e->texture;
}

const CachedTexture* TextureCache::KeepMade(const Made& made, SDL_Texture* texture, int width, int height,
                                            std::vector<std::uint32_t> pixels) {
  if (texture == nullptr) return nullptr;
  ++builds_;
  Entry entry;
  // Pixels of any other count are left out, so that texture.pixels, where set, covers the full
  // width x height.
  if (keepPixels_ && pixels.size() == static_cast<std::size_t>(width) * height)
    entry.pixels = std::move(pixels);
  entry.texture = {texture, width,   height,
                   false,   builds_, entry.pixels.empty() ? nullptr : entry.pixels.data()};
  return Keep(MadeKey(made), std::move(entry));
}

const CachedTexture* TextureCache::KeepMadePixels(const Made& made, std::vector<std::uint32_t> pixels,
                                                  int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return nullptr;
  Entry entry;
  if (keepPixels_) {
    entry.pixels = std::move(pixels);
  } else {
    // The pixels are not kept in this case, so the texture has to be made now: TextureOf would
    // have nothing to make it from.
    entry.texture.texture = UploadPixels(pixels.data(), width, height);
    if (entry.texture.texture == nullptr) return nullptr;
  }
  ++builds_;
  entry.texture.width = width;
  entry.texture.height = height;
  entry.texture.id = builds_;
  entry.texture.pixels = entry.pixels.empty() ? nullptr : entry.pixels.data();
  return Keep(MadeKey(made), std::move(entry));
}

SDL_Texture* TextureCache::UploadPixels(const std::uint32_t* pixels, int width, int height) {
  // The surface only borrows the pixels, and freeing it leaves them alone. They are read while the
  // texture is created and are not needed after that.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height,
                                                            32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

SDL_Texture* TextureCache::TextureOf(const CachedTexture& texture) {
  if (texture.texture != nullptr || texture.pixels == nullptr) return texture.texture;
  auto* entry = static_cast<Entry*>(const_cast<void*>(texture.slot));
  if (entry == nullptr) return nullptr;
  entry->texture.texture = UploadPixels(entry->pixels.data(), entry->texture.width, entry->texture.height);
  if (entry->texture.texture == nullptr) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(entry->texture.width) * entry->texture.height * 4;
  // Added to the entry as well as to the total, so that Drop takes off the same amount: a 100x100
  // entry grows from 40000 to 80000 bytes.
  entry->bytes += bytes;
  bytes_ += bytes;
  return entry->texture.texture;
}

// Clears each reference to the entry before erasing it. The order matters at the end: it->key lies
// in the list node, so order_.erase comes last.
void TextureCache::Drop(Order::iterator it) {
  if (Entry** turn = TurnOf(*it)) *turn = nullptr;
  for (Recent* recent : RecentSlots(it->key)) {
    if (recent->set && recent->it == it) recent->set = false;
  }
  bytes_ -= it->bytes;
  if (it->texture.texture != nullptr) SDL_DestroyTexture(it->texture.texture);
  // Once the last texture of a sprite is gone, ForSpriteAt treats it as new and makes its next
  // size at once.
  if (auto t = textured_.find(it->key.image); t != textured_.end() && --t->second == 0) textured_.erase(t);
  index_.erase(it->key);
  if (it->runtime && it->runtimeSlot < runtime_.size() && runtime_[it->runtimeSlot] == it) {
    runtime_[it->runtimeSlot] = runtime_.back();  // the last one takes its slot
    runtime_[it->runtimeSlot]->runtimeSlot = it->runtimeSlot;
    runtime_.pop_back();
  }
  order_.erase(it);
}

// The slot is the entry's address in order_, which holds as long as the entry is held; no lookup
// is needed.
void TextureCache::Touch(const CachedTexture& texture) {
  auto* entry = static_cast<Entry*>(const_cast<void*>(texture.slot));
  if (entry != nullptr) Drawn(*entry);
}

void TextureCache::EndFrame() {
  // Run-time textures whose owner is gone are dropped at once, a few of them looked at a frame in turn when
  // many are held (a gallery of photos); the rest only above the budget, the least recently drawn first.
  const bool all = runtime_.size() <= kOwnerChecks;
  // With 20 run-time textures, eight are checked in a frame and runtimeTurn_ carries on from there
  // in the next, so a full round takes three frames.
  if (all) runtimeTurn_ = 0;
  for (std::size_t checks = 0; !runtime_.empty() && (all || checks < kOwnerChecks); ++checks) {
    if (runtimeTurn_ >= runtime_.size()) {
      if (all) break;
      runtimeTurn_ = 0;
    }
    if (runtime_[runtimeTurn_]->owner.expired())
      Drop(runtime_[runtimeTurn_]);  // the last one takes its slot, looked at next
    else
      ++runtimeTurn_;
  }
  for (;;) {
    // Empty places are removed only at the front, and firstTurn_ moves along with them so that the
    // turns of the rest still fit.
    while (!drawn_.empty() && drawn_.front() == nullptr) {
      drawn_.pop_front();
      ++firstTurn_;
    }
    // The queue is sorted by lastUsed, so a front drawn in this frame means all the rest were too.
    // Nothing of the current frame is dropped for room, even if that leaves the cache above its
    // budget.
    if (bytes_ <= budget_ || drawn_.empty() || drawn_.front()->lastUsed >= frame_) break;
    // Drop empties the front place, which the next round removes.
    Drop(drawn_.front()->self);
  }
  // Sizes not asked for in this frame start counting again when they are asked for next.
  while (!requests_.empty() && requests_.back().lastFrame < frame_) {
    // The index goes first, as the key is read from the request about to be removed.
    requestIndex_.erase(requests_.back().key);
    requests_.pop_back();
  }
  exactPixels_ = 0;
  // Advanced last, since the checks above compare with the frame that is ending.
  ++frame_;
}

}  // namespace sdl
