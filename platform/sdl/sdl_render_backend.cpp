#include "platform/sdl/sdl_render_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

#include "platform/engine/log.h"
#include "platform/sdl/pixel_copy.h"
#include "platform/sdl/png_codec.h"
#include "platform/sdl/screen_rect.h"
#include "platform/sdl/turn_image.h"

namespace sdl {
namespace {

constexpr std::size_t kTextureBudget = 64u << 20;

constexpr int kSliceKind = 1;
constexpr int kTurnKind = 2;
constexpr int kSliceAtKind = 3;
constexpr int kMaxMadeSide = 4096;

SDL_Color ToSdl(engine::Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

std::uint32_t Rgb(SDL_Color c) {
  return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// The clip rectangle of a command inside a scroll view, in game-area pixels from the top-left, cut to the
// game's area.
SDL_Rect ClipOf(const engine::DrawCommand& c, const SDL_Rect& screen) {
  const double x0 = std::floor(static_cast<double>(c.clipRect.x));
  const double y0 = std::floor(static_cast<double>(screen.h) - c.clipRect.y - c.clipRect.height);
  return rect::PixelBox(x0, y0, x0 + std::ceil(static_cast<double>(c.clipRect.width)),
                        y0 + std::ceil(static_cast<double>(c.clipRect.height)), screen);
}

// Where a text line's top-left lands, in whole pixels from the game area's top-left; false when it is too
// far from the screen to be drawn.
bool LineAt(const engine::DrawCommand::Line& line, int height, int& x, int& y) {
  constexpr double kFar = 1 << 24;
  const double lx = std::round(static_cast<double>(line.topLeft.x));
  const double ly = std::round(height - static_cast<double>(line.topLeft.y));
  if (!(std::fabs(lx) < kFar) || !(std::fabs(ly) < kFar)) return false;
  x = static_cast<int>(lx);
  y = static_cast<int>(ly);
  return true;
}

bool Radial(const engine::DrawCommand& c) {
  return c.filled && c.fillMethod == engine::FillMethod::Radial360 && c.fillAmount < 1;
}

bool NineSlice(const engine::DrawCommand& c) {
  return c.sliced && c.sprite && !c.sprite->border.IsZero();
}

// Turns are drawn from textures turned beforehand in steps of half a degree.
float QuantisedAngle(float degrees) {
  const float q = std::round(WrappedAngle(degrees) * 2) / 2;
  return q < 360 ? q : 0;
}

// "_Hue" and "_Sat" as the texture cache keys them: the hue within one turn, the saturation within what a
// recolour can show.
float HueOf(const engine::DrawCommand& c) {
  return c.hue > -360 && c.hue < 360 ? c.hue : std::fmod(c.hue, 360.f);
}

float SaturationOf(const engine::DrawCommand& c) {
  return std::clamp(c.saturation, -100.f, 100.f);
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, FontFace font, std::function<ScreenArea()> area)
    : renderer_(renderer),
      areaOf_(std::move(area)),
      textures_(renderer, kTextureBudget),
      text_(renderer, std::move(font)) {
  area_ = areaOf_();
  // SDL's software renderer draws into a surface that keeps its pixels; the others may lose theirs.
  SDL_RendererInfo info;
  partialCapable_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // There it draws into the window's surface, where straight copies are made here (pixel_copy.h).
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = partialCapable_ && window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  SetPixelCopies(surface != nullptr && TakesPixelCopies(*surface));
}

void SdlRenderBackend::SetPixelCopies(bool on) {
  pixelCopies_ = on && partialCapable_;
  textures_.KeepPixels(pixelCopies_);
}

SdlRenderBackend::~SdlRenderBackend() = default;

engine::Vector2 SdlRenderBackend::ScreenSize() const {
  return {static_cast<float>(area_.width), static_cast<float>(area_.height)};
}

void SdlRenderBackend::BeginFrame(engine::Color clear) {
  FetchLastChanged();
  area_ = areaOf_();
  clear_ = clear;
  count_ = 0;
  prepared_.clear();
  footprints_.clear();
  differs_ = false;
  rendered_ = false;
  drewSomething_ = false;
  drewWhole_ = false;
  unchanged_ = false;
}

void SdlRenderBackend::FetchLastChanged() {
  if (!pixelCopies_ || lastDirty_.empty()) return;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (window == nullptr || (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0)
    return;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || !TakesPixelCopies(*surface)) return;
  for (const SDL_Rect& r : lastDirty_)
    FetchToWrite(*surface, {r.x + area_.x, r.y + area_.y, r.w, r.h});
}

void SdlRenderBackend::Draw(const std::vector<engine::DrawCommand>& commands) {
  const std::size_t first = count_;
  for (const engine::DrawCommand& c : commands) {
    const std::size_t i = count_++;
    // After the loop's sleep what the comparisons read has left the cache: what they read a few commands
    // on is asked for while this one is compared.
    constexpr std::size_t kAhead = 4;
    if (const std::size_t k = i - first + kAhead; k < commands.size()) {
      const engine::DrawCommand& next = commands[k];
      if (next.sprite) __builtin_prefetch(next.sprite.get());
      if (!next.lines.empty()) __builtin_prefetch(next.lines.data());
      if (i + kAhead < shownCommands_.size()) {
        const engine::DrawCommand& was = shownCommands_[i + kAhead];
        const auto* bytes = reinterpret_cast<const char*>(&was);
        for (std::size_t at = 0; at < sizeof(engine::DrawLook); at += 64)
          __builtin_prefetch(bytes + at);
        if (!was.lines.empty()) __builtin_prefetch(was.lines.data());
      }
      if (i + kAhead < shownFootprints_.size()) __builtin_prefetch(&shownFootprints_[i + kAhead]);
    }
    const bool same = i < shownCommands_.size() && shownFootprints_[i].version == PixelsVersion(c) &&
                      shownCommands_[i].look() == c.look();
    if (i >= same_.size()) same_.resize(i + 1, 0);
    // Commands stay until the next frame is compared with them; so do their lines. One equal to the command
    // on screen is there already where the list held that one.
    if (!same || i >= frame_.size() || !same_[i]) {
      if (i < frame_.size())
        frame_[i] = c;
      else
        frame_.push_back(c);
      engine::OwnLines(frame_[i]);
    }
    same_[i] = same;
    differs_ = differs_ || !same;
  }
}

bool SdlRenderBackend::Unchanged() const {
  return !differs_ && count_ == shownCommands_.size() && partialCapable_ && partialAllowed_ && !invalid_ &&
         shownSettled_ && area_ == shownArea_ && clear_ == shownClear_;
}

bool SdlRenderBackend::ShowsLastFrame() const {
  return partialCapable_ && partialAllowed_ && !invalid_ && !captureNext_ && shownSettled_ &&
         presented_ > 0 && areaOf_() == shownArea_;
}

void SdlRenderBackend::KeepFrame() {
  ++unchangedFrames_;
  ++keptFrames_;
}

int SdlRenderBackend::MaxDrawnSide() const {
  return std::min(kMaxMadeSide, 2 * std::max({area_.width, area_.height, 256}));
}

void SdlRenderBackend::PrepareOne(const engine::DrawCommand& c, Prepared& p, Footprint& f) {
  f.version = PixelsVersion(c);
  if (!(c.color.a > 0) || !Finite(c)) return;
  const SDL_Rect screen{0, 0, area_.width, area_.height};
  const SDL_Rect limit = c.clip ? ClipOf(c, screen) : screen;
  if (rect::Empty(limit)) return;
  if (c.kind == engine::DrawCommand::Kind::Text) {
    SDL_Rect bounds{0, 0, 0, 0};
    p.firstRun = runs_.size();
    p.runCount = c.lines.size();
    for (const auto& line : c.lines) {
      int x = 0, y = 0;
      const TextRun* run =
          LineAt(line, area_.height, x, y) ? text_.Run(line.text, c.fontSize, Rgb(ToSdl(c.color))) : nullptr;
      runs_.push_back(run);  // one per line, drawn from here
      if (run == nullptr) continue;
      bounds = rect::Union(
          bounds, rect::PixelBox(x - 1.0, y - 1.0, x + run->width + 1.0, y + run->height + 1.0, limit));
    }
    f.bounds = bounds;
    f.clipSafe = true;
    return;
  }
  if (c.size.x == 0 || c.size.y == 0) return;
  if (c.kind == engine::DrawCommand::Kind::Sprite && c.filled && c.fillAmount <= 0) return;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Placer(c, area_.height).Bounds(x0, y0, x1, y1);
  // A pixel of margin for rounding and filtering; nothing outside the game's area or the command's clip.
  f.bounds = rect::PixelBox(x0 - 1, y0 - 1, x1 + 1, y1 + 1, limit);
  // An upright rectangle of one colour (a panel's shade) fills the same pixels whatever clip it is drawn
  // in, so a change beneath it is drawn again in part.
  if (c.kind == engine::DrawCommand::Kind::Rect) f.clipSafe = WrappedAngle(c.rotation) == 0;
  if (rect::Empty(f.bounds) || c.kind != engine::DrawCommand::Kind::Sprite) return;
  // Nothing is made for what is not seen; what is larger than the screen is cut to it.
  // (A pivot far outside the drawing or a position far off screen counts as large too: only the cut
  // triangles keep such numbers in range.)
  PrepareSprite(c, Oversized(c, x0, y0, x1, y1), p, f);
  if (p.texture == nullptr) {
    f.bounds = {0, 0, 0, 0};
    return;
  }
  f.textureId = p.texture->id;
  // A made texture is copied at its own size in whole pixels: it touches exactly its place.
  if (p.way == Way::Made) f.bounds = rect::Intersection(p.dst, limit);
}

bool SdlRenderBackend::Oversized(const engine::DrawCommand& c, double x0, double y0, double x1,
                                 double y1) const {
  const double side = MaxDrawnSide();
  constexpr float kFarPivot = 64, kFarPosition = 1 << 22;
  return x1 - x0 > side || y1 - y0 > side || std::fabs(c.size.x) > side || std::fabs(c.size.y) > side ||
         std::fabs(c.pivot.x) > kFarPivot || std::fabs(c.pivot.y) > kFarPivot ||
         std::fabs(c.position.x) > kFarPosition || std::fabs(c.position.y) > kFarPosition;
}

bool SdlRenderBackend::PrepareMoved(std::size_t i) {
  engine::DrawCommand& c = frame_[i];
  const engine::DrawCommand& was = shownCommands_[i];
  const Prepared& p = shownPrepared_[i];
  auto pixels = [](float side) { return std::lround(std::fabs(side)); };
  const float turn = QuantisedAngle(c.rotation), wasTurn = QuantisedAngle(was.rotation);
  // Another step of the turn is drawn from the same image as PrepareSprite draws it: turned beforehand, or
  // copied where it is upright or a quarter turn.
  const bool turnedOn = turn != wasTurn && p.source != nullptr &&
                        (p.way == Way::Made || (p.way == Way::Plain && p.texture == p.source));
  if (c.kind != engine::DrawCommand::Kind::Sprite || p.texture == nullptr ||
      (p.way != Way::Plain && p.way != Way::Made) || c.sliced || c.filled || !(c.color.a > 0) || !Finite(c) ||
      shownFootprints_[i].version != PixelsVersion(c) || (turn != wasTurn && !turnedOn) ||
      pixels(c.size.x) != pixels(was.size.x) || pixels(c.size.y) != pixels(was.size.y)) {
    return false;
  }
  // Equal but for the place, the turn and the size within its whole pixels (compared in place, without a
  // copy). The scale of the borders follows the size, and draws nothing but a nine-slice (excluded above).
  const engine::Vector2 position = c.position, size = c.size;
  const float rotation = c.rotation, borderScale = c.borderScale;
  c.position = was.position;
  c.size = was.size;
  c.rotation = was.rotation;
  c.borderScale = was.borderScale;
  const bool same = was.look() == c.look();
  c.position = position;
  c.size = size;
  c.rotation = rotation;
  c.borderScale = borderScale;
  if (!same) return false;
  const SDL_Rect screen{0, 0, area_.width, area_.height};
  const SDL_Rect limit = c.clip ? ClipOf(c, screen) : screen;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Placer(c, area_.height).Bounds(x0, y0, x1, y1);
  Footprint f = shownFootprints_[i];
  f.bounds = rect::PixelBox(x0 - 1, y0 - 1, x1 + 1, y1 + 1, limit);
  if (rect::Empty(f.bounds) || Oversized(c, x0, y0, x1, y1)) return false;
  Prepared moved = p;
  if (turnedOn && std::fmod(turn, 90.f) == 0) {
    moved.way = Way::Plain;
    moved.texture = p.source;
    moved.angle = turn;
    moved.dst = {0, 0, 0, 0};
    f.textureId = p.source->id;
    f.clipSafe = turn == 0 && p.source->width == pixels(c.size.x) && p.source->height == pixels(c.size.y);
  } else if (turnedOn) {
    moved.way = Way::Made;
    moved.texture = Turned(c, *p.source, turn, moved.dst);
    if (moved.texture == nullptr) return false;
    moved.angle = 0;
    f.textureId = moved.texture->id;
    f.bounds = rect::Intersection(moved.dst, limit);
    f.clipSafe = true;
  } else if (p.way == Way::Made) {
    // The turned texture follows its pivot, in whole pixels, as Turned places it.
    moved.dst.x += static_cast<int>(std::lround(c.position.x) - std::lround(was.position.x));
    moved.dst.y += static_cast<int>(std::lround(area_.height - c.position.y) -
                                    std::lround(area_.height - was.position.y));
    f.bounds = rect::Intersection(moved.dst, limit);
  }
  prepared_[i] = moved;
  footprints_[i] = f;  // its textures: counted as drawn where they left the screen (Prepare)
  return true;
}

void SdlRenderBackend::PrepareSprite(const engine::DrawCommand& c, bool oversized, Prepared& p,
                                     Footprint& f) {
  const float hue = HueOf(c), saturation = SaturationOf(c);
  const CachedTexture* image = nullptr;
  if (c.texture && !c.sprite) {
    image = textures_.ForTexture(c.texture, hue, saturation);
  } else if (!c.sprite) {
    return;
  } else if (oversized || c.sliced) {
    // Never made larger than the screen: a drawing that size shows no more of it.
    const float own = static_cast<float>(std::max({c.sprite->width, c.sprite->height, 1}));
    const float most = static_cast<float>(std::max(area_.width, area_.height)) / own;
    const float wanted = c.sliced ? c.borderScale
                                  : std::max(std::fabs(c.size.x) / std::max(c.sprite->width, 1),
                                             std::fabs(c.size.y) / std::max(c.sprite->height, 1));
    image = textures_.ForSprite(c.sprite, std::clamp(wanted, 0.f, std::max(most, 1.f)), hue, saturation);
  } else {
    const int w = std::max(1, static_cast<int>(std::lround(std::fabs(c.size.x))));
    const int h = std::max(1, static_cast<int>(std::lround(std::fabs(c.size.y))));
    image = textures_.ForSpriteAt(c.sprite, w, h, hue, saturation);
    // Until the exact-size texture replaces the stretched one, the frame is still being settled.
    if (image != nullptr && !c.sprite->texture && (image->width != w || image->height != h)) settled_ = false;
  }
  if (image == nullptr) return;
  p.source = image;
  const bool radial = Radial(c);
  const bool cut = c.filled && !radial && c.fillAmount < 1;  // a linear fill keeps part of the quad
  if (oversized) {
    p.way = Way::Triangles;
    p.texture = image;
    return;
  }
  const CachedTexture* tex = image;
  if (NineSlice(c) && !radial && !cut) {
    if (QuantisedAngle(c.rotation) == 0 && !c.flipX && !c.flipY) {
      if (const CachedTexture* placed = Sliced(c, *image, &p.dst)) {
        p.way = Way::Made;
        p.texture = placed;
        f.clipSafe = true;
        return;
      }
    }
    tex = Sliced(c, *image, nullptr);
  }
  const float turn = WrappedAngle(c.rotation);
  if (radial || (NineSlice(c) && (cut || tex == nullptr))) {
    p.way = Way::Triangles;
    p.texture = image;
  } else if (cut) {
    p.way = std::fmod(turn, 90.f) == 0 ? Way::Plain : Way::Triangles;
    p.angle = turn;
    p.texture = tex;
  } else if (const float q = QuantisedAngle(c.rotation); std::fmod(q, 90.f) == 0) {
    p.way = Way::Plain;  // upright or a quarter turn: a plain copy
    p.angle = q;
    p.texture = tex;
  } else if (const CachedTexture* turned = Turned(c, *tex, q, p.dst)) {
    p.way = Way::Made;
    p.texture = turned;
  } else {
    p.way = Way::Triangles;
    p.texture = tex;
  }
  // A straight copy: upright at the texture's own size, or a turned texture.
  f.clipSafe = p.way == Way::Made ||
               (p.way == Way::Plain && p.angle == 0 && p.texture->width == std::lround(std::fabs(c.size.x)) &&
                p.texture->height == std::lround(std::fabs(c.size.y)));
}

SDL_Texture* SdlRenderBackend::Compose(int width, int height, SDL_Texture* source,
                                       const std::vector<SDL_Vertex>& vertices,
                                       const std::vector<int>& indices) {
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (target == nullptr) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, target) != 0) {
    SDL_DestroyTexture(target);
    return nullptr;
  }
  // The image's own colours and coverage land in the texture; blending happens when it is drawn.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer_, source, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  return target;
}

const CachedTexture* SdlRenderBackend::Sliced(const engine::DrawCommand& c, const CachedTexture& image,
                                              SDL_Rect* dst) {
  // At its place (upright, unmirrored): composed on the screen's own pixel grid, to a quarter of a pixel,
  // so that the copy lands where the pieces would. Else at a whole-pixel size, turned or mirrored later.
  float w = std::fabs(c.size.x), h = std::fabs(c.size.y);
  float fx = 0, fy = 0;
  int left = 0, top = 0;
  if (dst != nullptr) {
    w = std::round(w * 4) / 4;
    h = std::round(h * 4) / 4;
    const float x = c.position.x - c.pivot.x * std::fabs(c.size.x);
    const float y = area_.height - (c.position.y + (1 - c.pivot.y) * std::fabs(c.size.y));
    left = static_cast<int>(std::floor(x));
    top = static_cast<int>(std::floor(y));
    fx = std::round((x - left) * 4) / 4;
    fy = std::round((y - top) * 4) / 4;
  } else {
    w = std::round(w);
    h = std::round(h);
  }
  const int tw = static_cast<int>(std::ceil(fx + w)), th = static_cast<int>(std::ceil(fy + h));
  if (w <= 0 || h <= 0 || tw > kMaxMadeSide || th > kMaxMadeSide) return nullptr;
  if (dst != nullptr) *dst = {left, top, tw, th};
  const TextureCache::Made made{dst != nullptr ? kSliceAtKind : kSliceKind,
                                image.id,
                                static_cast<int>(w * 4),
                                static_cast<int>(h * 4),
                                static_cast<int>(fx * 4) | static_cast<int>(fy * 4) << 4,
                                static_cast<int>(std::lround(std::clamp(c.borderScale, 0.f, 1e5f) * 1000))};
  if (const CachedTexture* t = textures_.FindMade(made)) return t;
  // The nine pieces, in the texture's pixels from its top-left.
  const engine::Border& b = c.sprite->border;
  const float imageW = static_cast<float>(std::max(c.sprite->width, 1));
  const float imageH = static_cast<float>(std::max(c.sprite->height, 1));
  const auto xs = SliceStops(w, imageW, b.left, b.right, c.borderScale);
  const auto ys = SliceStops(h, imageH, b.bottom, b.top, c.borderScale);
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  const SDL_Color white{255, 255, 255, 255};
  auto at = [&](float x, float y, float u, float v) {
    return SDL_Vertex{{fx + x * w, fy + (1 - y) * h}, white, {u, 1 - v}};
  };
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1].first <= xs[i].first || ys[j + 1].first <= ys[j].first) continue;
      const int base = static_cast<int>(vertices.size());
      vertices.push_back(at(xs[i].first, ys[j].first, xs[i].second, ys[j].second));
      vertices.push_back(at(xs[i + 1].first, ys[j].first, xs[i + 1].second, ys[j].second));
      vertices.push_back(at(xs[i + 1].first, ys[j + 1].first, xs[i + 1].second, ys[j + 1].second));
      vertices.push_back(at(xs[i].first, ys[j + 1].first, xs[i].second, ys[j + 1].second));
      for (int k : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + k);
    }
  }
  return textures_.KeepMade(made, Compose(tw, th, image.texture, vertices, indices), tw, th);
}

const CachedTexture* SdlRenderBackend::Turned(const engine::DrawCommand& c, const CachedTexture& image,
                                              float angle, SDL_Rect& dst) {
  const int w = static_cast<int>(std::lround(std::fabs(c.size.x)));
  const int h = static_cast<int>(std::lround(std::fabs(c.size.y)));
  if (w <= 0 || h <= 0 || w > kMaxMadeSide || h > kMaxMadeSide) return nullptr;
  // The turned rectangle around its pivot, in pixels from the pivot (y down).
  engine::DrawCommand shape;
  shape.size = {static_cast<float>(w), static_cast<float>(h)};
  shape.pivot = c.pivot;
  shape.rotation = angle;
  shape.flipX = c.flipX;
  shape.flipY = c.flipY;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Placer(shape, 0).Bounds(x0, y0, x1, y1);
  const int ox = static_cast<int>(std::floor(x0)) - 1, oy = static_cast<int>(std::floor(y0)) - 1;
  const int tw = static_cast<int>(std::ceil(x1)) + 1 - ox, th = static_cast<int>(std::ceil(y1)) + 1 - oy;
  if (tw > kMaxMadeSide || th > kMaxMadeSide) return nullptr;
  dst = {static_cast<int>(std::lround(c.position.x)) + ox,
         static_cast<int>(std::lround(area_.height - c.position.y)) + oy, tw, th};
  auto pivotCode = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, -1.f, 2.f) * 1000)) + 1000;
  };
  const TextureCache::Made made{
      kTurnKind,
      image.id,
      w,
      h,
      static_cast<int>(std::lround(angle * 2)),
      (c.flipX ? 1 : 0) | (c.flipY ? 2 : 0) | pivotCode(c.pivot.x) << 2 | pivotCode(c.pivot.y) << 14};
  if (const CachedTexture* t = textures_.FindMade(made)) return t;
  // The pivot sits at (-ox, -oy) of the turned texture.
  shape.position = {static_cast<float>(-ox), static_cast<float>(th + oy)};
  const Placer place(shape, th);
  // Turned on the CPU with bilinear filtering, so that its edges are as smooth as an upright sprite's.
  if (const TurnSource* pixels = TurnSourceOf(image)) {
    const ScreenPoint topLeft = place.Point({0, 1, 0, 1});
    const ScreenPoint topRight = place.Point({1, 1, 1, 1});
    const ScreenPoint bottomLeft = place.Point({0, 0, 0, 0});
    const ImagePlacement at{topLeft.x,
                            topLeft.y,
                            topRight.x - topLeft.x,
                            topRight.y - topLeft.y,
                            bottomLeft.x - topLeft.x,
                            bottomLeft.y - topLeft.y};
    ArgbImage placed = PlaceImage(*pixels, at, tw, th);
    if (const CachedTexture* t = textures_.KeepMadePixels(made, std::move(placed.pixels), tw, th)) return t;
  }
  const SDL_Color white{255, 255, 255, 255};
  const std::vector<SDL_Vertex> vertices{place.Vertex({0, 0, 0, 0}, white), place.Vertex({1, 0, 1, 0}, white),
                                         place.Vertex({1, 1, 1, 1}, white),
                                         place.Vertex({0, 1, 0, 1}, white)};
  static const std::vector<int> kIndices{0, 1, 2, 0, 2, 3};
  return textures_.KeepMade(made, Compose(tw, th, image.texture, vertices, kIndices), tw, th);
}

const TurnSource* SdlRenderBackend::TurnSourceOf(const CachedTexture& image) {
  if (auto it = turnSources_.find(image.id); it != turnSources_.end()) return &it->second;
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxMadeSide || image.height > kMaxMadeSide) {
    return nullptr;
  }
  // Read back through a target texture: the cache keeps its pixels only on the renderer's side.
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          image.width, image.height);
  if (target == nullptr) return nullptr;
  ArgbImage out;
  out.width = image.width;
  out.height = image.height;
  out.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  bool read = false;
  if (SDL_SetRenderTarget(renderer_, target) == 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_NONE);
    read = SDL_RenderCopy(renderer_, image.texture, nullptr, nullptr) == 0 &&
           SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(),
                                image.width * 4) == 0;
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  SDL_DestroyTexture(target);
  if (!read) return nullptr;
  // Kept up to a few screens' worth: a turning sprite asks for its image once per step of its turn.
  TurnSource source = ReadyToTurn(out);
  const std::size_t bytes = source.padded.size() * sizeof(TurnSource::Pixel);
  constexpr std::size_t kKeptBytes = 16u << 20;
  if (turnSourceBytes_ + bytes > kKeptBytes) {
    turnSources_.clear();
    turnSourceBytes_ = 0;
  }
  turnSourceBytes_ += bytes;
  return &turnSources_.emplace(image.id, std::move(source)).first->second;
}

void SdlRenderBackend::CountDrawn(const Prepared& p, const std::vector<const TextRun*>& runs,
                                  const Prepared* kept) {
  for (const CachedTexture* t : {p.texture, p.source}) {
    if (t == nullptr || (kept != nullptr && (t == kept->texture || t == kept->source))) continue;
    textures_.Touch(*t);
  }
  for (std::size_t k = p.firstRun; k < p.firstRun + p.runCount; ++k) {
    if (runs[k] != nullptr) text_.Touch(*runs[k]);
  }
}

void SdlRenderBackend::Prepare() {
  runs_.clear();
  prepared_.assign(frame_.size(), Prepared{});
  footprints_.assign(frame_.size(), Footprint{});
  settled_ = true;
  // The sprites that have no texture yet are rasterised together once the whole frame has asked for them
  // (on several threads), and their commands prepared again.
  std::vector<std::size_t> waiting;
  // A drawing equal to the one at its place on screen is drawn as it was prepared there: from the same
  // textures, which every sprite on screen keeps while its drawing holds (shownSettled_), at the same place.
  const bool reuse = partialAllowed_ && shownSettled_ && area_ == shownArea_ &&
                     shownPrepared_.size() == shownCommands_.size() &&
                     shownFootprints_.size() == shownCommands_.size();
  // The caches count what leaves the screen now as drawn until now, and what stays (is drawn again as it was
  // prepared, or moved, from the same textures) only when they must make room (EndFrame): a drawing that
  // holds costs them nothing a frame, nor does a texture that only moves. Which textures stay is known once
  // the frame is prepared; until then only run-time pixels can leave the cache (a new version replaces the
  // old texture), so the drawings of those are counted first, while their textures are still held.
  auto leaves = [&](std::size_t i) { return !(reuse && i < frame_.size() && same_[i]); };
  for (std::size_t i = 0; i < shownPrepared_.size(); ++i) {
    if (leaves(i) && RuntimePixels(shownCommands_[i]) != nullptr) CountDrawn(shownPrepared_[i], shownRuns_);
  }
  textures_.BeginGathering();
  for (std::size_t i = 0; i < frame_.size(); ++i) {
    if (reuse && i < shownCommands_.size() && same_[i]) {
      Prepared& p = prepared_[i];
      p = shownPrepared_[i];
      footprints_[i] = shownFootprints_[i];
      if (p.runCount > 0) {  // a text's lines, as rendered for the screen
        const auto first = shownRuns_.begin() + static_cast<std::ptrdiff_t>(p.firstRun);
        p.firstRun = runs_.size();
        runs_.insert(runs_.end(), first, first + static_cast<std::ptrdiff_t>(p.runCount));
      }
      continue;
    }
    if (reuse && i < shownCommands_.size() && PrepareMoved(i)) continue;
    const std::uint64_t gathered = textures_.gathered();
    PrepareOne(frame_[i], prepared_[i], footprints_[i]);
    if (textures_.gathered() != gathered) waiting.push_back(i);
  }
  textures_.MakeGathered();
  for (std::size_t i : waiting) {
    prepared_[i] = Prepared{};
    footprints_[i] = Footprint{};
    PrepareOne(frame_[i], prepared_[i], footprints_[i]);
  }
  // The others' textures are all still held: their sprites are kept by the commands on screen, and what is
  // made from them goes only when the cache makes room.
  for (std::size_t i = 0; i < shownPrepared_.size(); ++i) {
    if (leaves(i) && RuntimePixels(shownCommands_[i]) == nullptr)
      CountDrawn(shownPrepared_[i], shownRuns_, i < prepared_.size() ? &prepared_[i] : nullptr);
  }
}

void SdlRenderBackend::RenderWhole() {
  // Black bars beside the game's area only where there are any: clearing is a pass over every pixel, and
  // none is made where an opaque drawing (a wallpaper) covers all the window shows.
  const SDL_Color c = ToSdl(clear_);
  const SDL_Rect all{0, 0, area_.width, area_.height};
  const std::optional<std::size_t> cover = LastCover(all);
  const bool covered = cover.has_value();
  int outputW = 0, outputH = 0;
  const bool whole = SDL_GetRendererOutputSize(renderer_, &outputW, &outputH) == 0 && area_.x == 0 &&
                     area_.y == 0 && area_.width == outputW && area_.height == outputH;
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const bool bars = area_.x > 0 || area_.y > 0;
  // Not covered: what the first drawing (a wallpaper a little off the screen) replaces is not cleared.
  const SDL_Rect kept = !covered && (bars || whole) ? FirstOverwrite(all) : SDL_Rect{0, 0, 0, 0};
  if (bars || (!covered && rect::Empty(kept)) || !whole) {
    SDL_SetRenderDrawColor(renderer_, bars ? 0 : c.r, bars ? 0 : c.g, bars ? 0 : c.b, 255);
    SDL_RenderClear(renderer_);
    sdlQueued_ = true;
  }
  const SDL_Rect r{area_.x, area_.y, area_.width, area_.height};
  SDL_RenderSetViewport(renderer_, &r);
  if ((bars || whole) && !covered && (bars || !rect::Empty(kept))) ClearAround(all, kept);
  DrawCommands(nullptr, cover.value_or(0));
}

void SdlRenderBackend::Render() {
  rendered_ = true;
  lastDirty_.clear();
  frame_.erase(frame_.begin() + static_cast<std::ptrdiff_t>(count_), frame_.end());
  if (Unchanged()) {
    unchanged_ = true;
    return;
  }
  // Straight copies go to the window's surface where SDL would put them: not while SDL draws nothing (a
  // hidden window), into a texture or at another scale.
  target_ = nullptr;
  sdlQueued_ = true;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (pixelCopies_ && window != nullptr && SDL_GetRenderTarget(renderer_) == nullptr &&
      (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0) {
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (scaleX == 1 && scaleY == 1 && surface != nullptr && TakesPixelCopies(*surface)) target_ = surface;
  }
  Prepare();
  const SDL_Rect screen{0, 0, area_.width, area_.height};
  std::optional<std::vector<SDL_Rect>> changes;
  if (partialCapable_ && partialAllowed_ && !invalid_ && area_ == shownArea_ && clear_ == shownClear_ &&
      shownFootprints_.size() == shownCommands_.size()) {
    // A drawing that changed but comes out as the same pixels at the same place (a part that moved less
    // than a pixel, or turned within the step of its turned texture) is left as it stands.
    drawsAsShown_.assign(same_.begin(), same_.begin() + static_cast<std::ptrdiff_t>(frame_.size()));
    for (std::size_t i = 0; i < frame_.size() && i < shownCommands_.size() && i < shownPrepared_.size();
         ++i) {
      if (!drawsAsShown_[i] && DrawsAsShown(i)) drawsAsShown_[i] = 1;
    }
    changes = ChangedRects(shownCommands_, shownFootprints_, frame_, footprints_, screen, &drawsAsShown_);
  }
  if (!changes) {
    RenderWhole();
    drewWhole_ = drewSomething_ = true;
  } else if (!changes->empty()) {
    const SDL_Rect viewport{area_.x, area_.y, area_.width, area_.height};
    SDL_RenderSetViewport(renderer_, &viewport);
    for (const SDL_Rect& r : *changes) {
      // Drawn from the last drawing that covers the rectangle with opaque pixels (a wallpaper, a panel):
      // what lies under it is not seen, and no clear is needed.
      const std::optional<std::size_t> cover = LastCover(r);
      SDL_RenderSetClipRect(renderer_, &r);
      if (!cover) ClearAround(r, FirstOverwrite(r));
      DrawCommands(&r, cover.value_or(0));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    lastDirty_ = std::move(*changes);
    drewSomething_ = true;
  }
}

bool SdlRenderBackend::DrawsAsShown(std::size_t i) const {
  const engine::DrawCommand& c = frame_[i];
  const engine::DrawCommand& was = shownCommands_[i];
  const Prepared& p = prepared_[i];
  const Prepared& q = shownPrepared_[i];
  const Footprint& f = footprints_[i];
  const Footprint& g = shownFootprints_[i];
  if (c.kind != engine::DrawCommand::Kind::Sprite || was.kind != engine::DrawCommand::Kind::Sprite ||
      p.texture == nullptr || p.texture != q.texture || f.textureId != g.textureId ||
      f.version != g.version || p.way != q.way || c.clip != was.clip || c.filled || was.filled) {
    return false;
  }
  const SDL_Color colour = ToSdl(c.color), wasColour = ToSdl(was.color);
  if (colour.r != wasColour.r || colour.g != wasColour.g || colour.b != wasColour.b ||
      colour.a != wasColour.a) {
    return false;
  }
  if (c.clip) {
    const SDL_Rect screen{0, 0, area_.width, area_.height};
    const SDL_Rect clip = ClipOf(c, screen), wasClip = ClipOf(was, screen);
    if (!SDL_RectEquals(&clip, &wasClip)) return false;
  }
  if (p.way == Way::Made) return SDL_RectEquals(&p.dst, &q.dst);
  if (p.way != Way::Plain || p.angle != 0 || q.angle != 0 || c.flipX != was.flipX || c.flipY != was.flipY)
    return false;
  // Copied straight at the texture's own size: its place in whole pixels is all that can differ.
  PlainCopy now, then;
  if (!PlainPlacement(c, *p.texture, FillClip{}, 0, now) ||
      !PlainPlacement(was, *q.texture, FillClip{}, 0, then) || !now.straight || !then.straight) {
    return false;
  }
  // SDL copies a mirrored one about its pivot, which must not have moved either.
  return SDL_RectEquals(&now.src, &then.src) && now.dst.x == then.dst.x && now.dst.y == then.dst.y &&
         ((!c.flipX && !c.flipY) || (now.centre.x == then.centre.x && now.centre.y == then.centre.y));
}

SDL_Rect SdlRenderBackend::Overwritten(std::size_t i) const {
  const engine::DrawCommand& c = frame_[i];
  const Prepared& p = prepared_[i];
  if (c.kind != engine::DrawCommand::Kind::Sprite || p.way != Way::Plain || p.texture == nullptr ||
      !p.texture->opaque || p.angle != 0 || c.flipX || c.flipY || c.filled || ToSdl(c.color).a != 255) {
    return {0, 0, 0, 0};
  }
  // Drawn without blending (as DrawPlain draws an opaque image), every pixel of its copy is its own, within
  // the screen and its scroll view.
  PlainCopy copy;
  if (!PlainPlacement(c, *p.texture, FillClip{}, 0, copy) || !copy.straight) return {0, 0, 0, 0};
  const SDL_Rect screen{0, 0, area_.width, area_.height};
  return rect::Intersection(
      {static_cast<int>(copy.dst.x), static_cast<int>(copy.dst.y), copy.src.w, copy.src.h},
      c.clip ? ClipOf(c, screen) : screen);
}

bool SdlRenderBackend::Covers(std::size_t i, const SDL_Rect& r) const {
  return rect::Contains(footprints_[i].bounds, r) && rect::Contains(Overwritten(i), r);
}

SDL_Rect SdlRenderBackend::FirstOverwrite(const SDL_Rect& r) const {
  if (!partialCapable_ || !partialAllowed_) return {0, 0, 0, 0};
  // Only the first drawing that reaches into the rectangle meets what a clear would leave there.
  for (std::size_t i = 0; i < frame_.size(); ++i) {
    if (rect::Overlap(footprints_[i].bounds, r)) return rect::Intersection(Overwritten(i), r);
  }
  return {0, 0, 0, 0};
}

void SdlRenderBackend::ClearAround(const SDL_Rect& r, const SDL_Rect& kept) {
  const SDL_Color c = ToSdl(clear_);
  // Above, below, then left and right of what is kept.
  const int right = r.x + r.w, bottom = r.y + r.h;
  const int keptRight = kept.x + kept.w, keptBottom = kept.y + kept.h;
  const SDL_Rect strips[] = {{r.x, r.y, r.w, kept.y - r.y},
                             {r.x, keptBottom, r.w, bottom - keptBottom},
                             {r.x, kept.y, kept.x - r.x, kept.h},
                             {keptRight, kept.y, right - keptRight, kept.h}};
  const std::span<const SDL_Rect> cleared = rect::Empty(kept) ? std::span(&r, 1) : std::span(strips);
  if (target_ != nullptr) {
    // Filled here as SDL fills (with its own mapping of the colour), without its stores that bypass the
    // cache just before the drawings over them read those pixels back.
    FlushSdl();
    const SDL_Rect viewport{area_.x, area_.y, area_.width, area_.height};
    const SDL_Rect within = rect::Intersection({r.x + area_.x, r.y + area_.y, r.w, r.h}, viewport);
    const std::uint32_t value = SDL_MapRGBA(target_->format, c.r, c.g, c.b, 255);
    for (const SDL_Rect& strip : cleared) {
      if (!rect::Empty(strip))
        FillPixels(*target_, {strip.x + area_.x, strip.y + area_.y, strip.w, strip.h}, within, value);
    }
    return;
  }
  sdlQueued_ = true;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  for (const SDL_Rect& strip : cleared) {
    if (!rect::Empty(strip)) SDL_RenderFillRect(renderer_, &strip);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::optional<std::size_t> SdlRenderBackend::LastCover(const SDL_Rect& r) const {
  if (!partialCapable_ || !partialAllowed_) return std::nullopt;
  for (std::size_t i = frame_.size(); i-- > 0;) {
    if (Covers(i, r)) return i;
  }
  return std::nullopt;
}

void SdlRenderBackend::DrawCommands(const SDL_Rect* within, std::size_t from) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // rectangles blend
  const SDL_Rect screen{0, 0, area_.width, area_.height};
  bool clipping = within != nullptr;
  clip_ = within != nullptr ? *within : screen;
  for (std::size_t i = from; i < frame_.size(); ++i) {
    const engine::DrawCommand& command = frame_[i];
    const SDL_Rect& bounds = footprints_[i].bounds;
    if (rect::Empty(bounds) || (within != nullptr && !rect::Overlap(bounds, *within))) continue;
    // Inside a scroll view: only its viewport (the clip rectangle is relative to the game's area).
    if (command.clip || within != nullptr) {
      SDL_Rect clip = command.clip ? ClipOf(command, screen) : *within;
      if (command.clip && within != nullptr) clip = rect::Intersection(clip, *within);
      if (rect::Empty(clip)) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
      clipping = true;
      clip_ = clip;
    } else if (clipping) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      clipping = false;
      clip_ = screen;
    }
    DrawOne(command, prepared_[i]);
  }
  if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::FlushSdl() {
  if (!sdlQueued_) return;
  SDL_RenderFlush(renderer_);
  sdlQueued_ = false;
}

void SdlRenderBackend::DrawOne(const engine::DrawCommand& c, const Prepared& p) {
  // Whatever is not copied here is queued with SDL.
  const std::uint64_t copies = pixelCopyCount_;
  DrawWith(c, p);
  if (pixelCopyCount_ == copies) sdlQueued_ = true;
}

void SdlRenderBackend::DrawWith(const engine::DrawCommand& c, const Prepared& p) {
  switch (c.kind) {
    case engine::DrawCommand::Kind::Sprite:
      if (p.texture == nullptr) break;
      if (p.way == Way::Made)
        DrawMade(c, p);
      else if (p.way == Way::Plain)
        DrawPlain(c, *p.texture, c.filled && !Radial(c) ? LinearFill(c) : FillClip{}, p.angle);
      else if (NineSlice(c) && p.source != nullptr)
        DrawTriangles(c, *p.source);
      else
        DrawTriangles(c, *p.texture);
      break;
    case engine::DrawCommand::Kind::Rect:
      DrawRect(c);
      break;
    case engine::DrawCommand::Kind::Text:
      DrawText(c, p);
      break;
  }
}

void SdlRenderBackend::AddPolygon(std::vector<ScreenPoint>& polygon, SDL_Color color, bool textured) {
  // A pixel beyond the screen on every side, so that edges are drawn as they would be uncut.
  ClipPolygon(polygon, -1, -1, area_.width + 1.0, area_.height + 1.0);
  if (polygon.empty()) return;
  auto vertex = [color](const ScreenPoint& p) {
    return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)},
                      color,
                      {static_cast<float>(p.u), static_cast<float>(p.v)}};
  };
  const int base = static_cast<int>(vertices_.size());
  const int n = static_cast<int>(polygon.size());
  if (!textured) {
    for (const ScreenPoint& p : polygon)
      vertices_.push_back(vertex(p));
    for (int i = 1; i + 1 < n; ++i) {
      for (int k : {0, i, i + 1})
        indices_.push_back(base + k);
    }
    return;
  }
  // Textured: a fan around the centre, since SDL takes two triangles that make an upright rectangle (a
  // polygon cut to the screen often is one) for a copy and loses the image's turn.
  ScreenPoint centre{0, 0, 0, 0};
  for (const ScreenPoint& p : polygon) {
    centre.x += p.x / n, centre.y += p.y / n;
    centre.u += p.u / n, centre.v += p.v / n;
  }
  vertices_.push_back(vertex(centre));
  for (const ScreenPoint& p : polygon)
    vertices_.push_back(vertex(p));
  for (int i = 0; i < n; ++i) {
    for (int k : {0, 1 + i, 1 + (i + 1) % n})
      indices_.push_back(base + k);
  }
}

void SdlRenderBackend::DrawTriangles(const engine::DrawCommand& c, const CachedTexture& texture) {
  if (c.color.a <= 0 || c.size.x == 0 || c.size.y == 0) return;
  if (c.filled && c.fillAmount <= 0) return;
  float imageW = 1, imageH = 1;
  if (c.sprite) {
    imageW = static_cast<float>(std::max(c.sprite->width, 1));
    imageH = static_cast<float>(std::max(c.sprite->height, 1));
  } else if (c.texture) {
    imageW = static_cast<float>(c.texture->width);
    imageH = static_cast<float>(c.texture->height);
  }

  // SDL draws an axis-aligned textured quad as a plain copy and then loses a quarter turn of its image;
  // a hundredth of a degree keeps such quads on the triangle path.
  engine::DrawCommand turned;
  const engine::DrawCommand* cmd = &c;
  if (c.rotation != 0 && std::fmod(std::fabs(c.rotation), 90.f) == 0) {
    turned = c;
    turned.rotation += 0.01f;
    cmd = &turned;
  }
  const Placer place(*cmd, area_.height);
  const SDL_Color color = ToSdl(c.color);
  vertices_.clear();
  indices_.clear();
  auto quad = [&](Corner a, Corner b, FillClip clip) {
    // a: bottom-left, b: top-right; cut to the clip, keeping the image mapping linear.
    const float x0 = std::max(a.x, clip.x0), x1 = std::min(b.x, clip.x1);
    const float y0 = std::max(a.y, clip.y0), y1 = std::min(b.y, clip.y1);
    if (x1 <= x0 || y1 <= y0) return;
    auto u = [&](float x) { return a.u + (b.u - a.u) * (x - a.x) / (b.x - a.x); };
    auto v = [&](float y) { return a.v + (b.v - a.v) * (y - a.y) / (b.y - a.y); };
    polygon_ = {place.Point({x0, y0, u(x0), v(y0)}), place.Point({x1, y0, u(x1), v(y0)}),
                place.Point({x1, y1, u(x1), v(y1)}), place.Point({x0, y1, u(x0), v(y1)})};
    AddPolygon(polygon_, color, true);
  };

  const bool radial = Radial(c);
  const FillClip clip = c.filled && !radial ? LinearFill(c) : FillClip{};
  if (radial) {
    // Clockwise from the origin side (0 bottom, 1 right, 2 top, 3 left), as a fan around the centre.
    static constexpr float kStart[] = {-90, 0, 90, 180};
    const float start = kStart[std::clamp(c.fillOrigin, 0, 3)];
    const float end = start - 360 * std::clamp(c.fillAmount, 0.f, 1.f);
    std::vector<float> angles{start};
    for (float corner = std::floor((start - 45) / 90) * 90 + 45; corner > end; corner -= 90) {
      if (corner < start) angles.push_back(corner);
    }
    angles.push_back(end);
    const ScreenPoint centre = place.Point({0.5f, 0.5f, 0.5f, 0.5f});
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
      const engine::Vector2 p = EdgePoint(angles[i]), q = EdgePoint(angles[i + 1]);
      polygon_ = {centre, place.Point({p.x, p.y, p.x, p.y}), place.Point({q.x, q.y, q.x, q.y})};
      AddPolygon(polygon_, color, true);
    }
  } else if (NineSlice(c)) {
    const engine::Border& b = c.sprite->border;
    const auto xs = SliceStops(std::fabs(c.size.x), imageW, b.left, b.right, c.borderScale);
    const auto ys = SliceStops(std::fabs(c.size.y), imageH, b.bottom, b.top, c.borderScale);
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        quad({xs[i].first, ys[j].first, xs[i].second, ys[j].second},
             {xs[i + 1].first, ys[j + 1].first, xs[i + 1].second, ys[j + 1].second}, clip);
      }
    }
  } else {
    quad({0, 0, 0, 0}, {1, 1, 1, 1}, clip);
  }
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

bool SdlRenderBackend::CopyPixelsOf(const CachedTexture& tex, const SDL_Rect& src, int x, int y, bool blend,
                                    int mirror) {
  // A part reaching out of the image SDL would stretch back over the drawing: left to it.
  if (target_ == nullptr || tex.pixels == nullptr || src.x < 0 || src.y < 0 || src.x + src.w > tex.width ||
      src.y + src.h > tex.height) {
    return false;
  }
  FlushSdl();  // what SDL has queued lies below
  const SDL_Rect clip{clip_.x + area_.x, clip_.y + area_.y, clip_.w, clip_.h};
  const SDL_Rect viewport{area_.x, area_.y, area_.width, area_.height};
  CopyPixels({tex.pixels, tex.width, tex.width, tex.height}, src, *target_, x + area_.x, y + area_.y,
             rect::Intersection(clip, viewport), blend, mirror);
  ++pixelCopyCount_;
  return true;
}

void SdlRenderBackend::DrawMade(const engine::DrawCommand& c, const Prepared& p) {
  const SDL_Color color = ToSdl(c.color);
  const bool tinted = color.r != 255 || color.g != 255 || color.b != 255;
  if (!tinted && color.a == 255 &&
      CopyPixelsOf(*p.texture, {0, 0, p.texture->width, p.texture->height}, p.dst.x, p.dst.y, true)) {
    return;
  }
  SDL_Texture* t = textures_.TextureOf(*p.texture);
  if (t == nullptr) return;
  if (tinted) SDL_SetTextureColorMod(t, color.r, color.g, color.b);
  if (color.a != 255) SDL_SetTextureAlphaMod(t, color.a);
  SDL_RenderCopy(renderer_, t, nullptr, &p.dst);
  if (tinted) SDL_SetTextureColorMod(t, 255, 255, 255);
  if (color.a != 255) SDL_SetTextureAlphaMod(t, 255);
}

bool SdlRenderBackend::PlainPlacement(const engine::DrawCommand& c, const CachedTexture& tex,
                                      const FillClip& clip, float angle, PlainCopy& copy) const {
  // Offsets from the pivot in screen pixels (y up), mirrored about the pivot by a negative scale.
  const float w = std::fabs(c.size.x), h = std::fabs(c.size.y);
  float left = (clip.x0 - c.pivot.x) * w, right = (clip.x1 - c.pivot.x) * w;
  float bottom = (clip.y0 - c.pivot.y) * h, top = (clip.y1 - c.pivot.y) * h;
  if (right <= left || top <= bottom) return false;
  if (c.flipX) std::swap(left, right), left = -left, right = -right;
  if (c.flipY) std::swap(bottom, top), bottom = -bottom, top = -top;
  copy.src = {static_cast<int>(std::lround(clip.x0 * tex.width)),
              static_cast<int>(std::lround((1 - clip.y1) * tex.height)),
              std::max(1, static_cast<int>(std::lround((clip.x1 - clip.x0) * tex.width))),
              std::max(1, static_cast<int>(std::lround((clip.y1 - clip.y0) * tex.height)))};
  copy.dst = {c.position.x + left, area_.height - (c.position.y + top), right - left, top - bottom};
  copy.straight = angle == 0 && tex.width == std::lround(w) && tex.height == std::lround(h);
  if (copy.straight) {
    // Made at this size: whole pixels make it a straight copy, as sharp as the image.
    copy.dst = {std::round(copy.dst.x), std::round(copy.dst.y), static_cast<float>(copy.src.w),
                static_cast<float>(copy.src.h)};
  }
  copy.centre = {-left, top};
  return true;
}

void SdlRenderBackend::DrawPlain(const engine::DrawCommand& c, const CachedTexture& tex, const FillClip& clip,
                                 float angle) {
  PlainCopy copy;
  if (!PlainPlacement(c, tex, clip, angle, copy)) return;
  const SDL_Rect& src = copy.src;
  const SDL_FRect& dst = copy.dst;
  const SDL_FPoint& centre = copy.centre;
  const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
  // The texture's own state is white, opaque and blending; only what differs is set, and set back after.
  const SDL_Color color = ToSdl(c.color);
  const bool tinted = color.r != 255 || color.g != 255 || color.b != 255;
  const bool faded = color.a != 255;
  const bool overwrite = tex.opaque && !faded;
  // Mirrored ones too where they blend (SDL masks an unblended mirrored copy its own way).
  const int mirror = (c.flipX ? kMirrorX : 0) | (c.flipY ? kMirrorY : 0);
  if (copy.straight && !tinted && !faded && (mirror == 0 || !overwrite) &&
      CopyPixelsOf(tex, src, static_cast<int>(dst.x), static_cast<int>(dst.y), !overwrite, mirror)) {
    return;
  }
  if (tinted) SDL_SetTextureColorMod(tex.texture, color.r, color.g, color.b);
  if (faded) SDL_SetTextureAlphaMod(tex.texture, color.a);
  if (overwrite) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
  if (copy.straight && flip == 0) {
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), src.w, src.h};
    SDL_RenderCopy(renderer_, tex.texture, &src, &at);
  } else {
    SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, -angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
  }
  if (tinted) SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
  if (faded) SDL_SetTextureAlphaMod(tex.texture, 255);
  if (overwrite) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::DrawRect(const engine::DrawCommand& c) {
  if (c.color.a <= 0) return;
  const Placer place(c, area_.height);
  vertices_.clear();
  indices_.clear();
  polygon_ = {place.Point({0, 0, 0, 0}), place.Point({1, 0, 1, 0}), place.Point({1, 1, 1, 1}),
              place.Point({0, 1, 0, 1})};
  AddPolygon(polygon_, ToSdl(c.color), false);
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void SdlRenderBackend::DrawText(const engine::DrawCommand& c, const Prepared& p) {
  if (c.color.a <= 0) return;
  const SDL_Color color = ToSdl(c.color);
  for (std::size_t i = 0; i < c.lines.size() && i < p.runCount; ++i) {
    const TextRun* run = runs_[p.firstRun + i];
    int x = 0, y = 0;  // whole pixels keep the glyphs sharp
    if (run == nullptr || !LineAt(c.lines[i], area_.height, x, y)) continue;
    SDL_SetTextureAlphaMod(run->texture, color.a);
    const SDL_Rect dst{x, y, run->width, run->height};
    SDL_RenderCopy(renderer_, run->texture, nullptr, &dst);
  }
}

float SdlRenderBackend::MeasureText(const std::string& utf8, float fontSize) {
  return text_.Measure(utf8, fontSize);
}

float SdlRenderBackend::LineHeight(float fontSize) {
  return text_.LineHeight(fontSize);
}

engine::RgbImage SdlRenderBackend::CaptureFrame() {
  if (!rendered_) Render();
  engine::RgbImage image;
  image.width = area_.width;
  image.height = area_.height;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  const SDL_Rect r{area_.x, area_.y, area_.width, area_.height};  // in the window, not the viewport
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGB24, image.pixels.data(), image.width * 3) != 0) {
    engine::Log::Warning(std::string("screen capture failed: ") + SDL_GetError());
  }
  return image;
}

const engine::PngCodec& SdlRenderBackend::Png() const {
  return LibPng();
}

void SdlRenderBackend::Present() {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (drewWhole_ || window == nullptr || lastDirty_.empty()) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // Only the changed rectangles go to the screen.
  SDL_RenderFlush(renderer_);
  std::vector<SDL_Rect> rects = lastDirty_;
  for (SDL_Rect& r : rects) {
    r.x += area_.x;
    r.y += area_.y;
  }
  if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0) {
    SDL_RenderPresent(renderer_);
  }
}

void SdlRenderBackend::EndFrame() {
  if (captureNext_) {
    shown_ = CaptureFrame();
    captureNext_ = false;
  }
  if (!rendered_) Render();
  if (unchanged_) {
    // The screen shows this frame already, from the same textures: the caches keep their frame too, so
    // that nothing on screen looks unused to them.
    ++unchangedFrames_;
    return;
  }
  if (drewSomething_) {
    Present();
    ++presented_;
    if (drewWhole_) ++whole_;
  }
  // The screen now shows this frame (drawn, or equal to the one before).
  shownCommands_.swap(frame_);
  shownPrepared_.swap(prepared_);
  shownFootprints_.swap(footprints_);
  shownRuns_.swap(runs_);
  // frame_ now holds the frame before, which is kept only where it equals this one (to be drawn again in
  // place of a copy); the rest lets its images go now, as before.
  frame_.erase(frame_.begin() + static_cast<std::ptrdiff_t>(std::min(frame_.size(), shownCommands_.size())),
               frame_.end());
  for (std::size_t i = 0; i < frame_.size(); ++i) {
    if (!same_[i]) frame_[i] = engine::DrawCommand{};
  }
  shownSettled_ = settled_;
  shownClear_ = clear_;
  shownArea_ = area_;
  invalid_ = false;
  prepared_.clear();
  footprints_.clear();
  // A cache that must make room first counts what is on screen as drawn in this frame, so that none of it
  // goes.
  if (textures_.overBudget() || text_.overBudget()) {
    for (const Prepared& p : shownPrepared_)
      CountDrawn(p, shownRuns_);
  }
  textures_.EndFrame();
  text_.EndFrame();
}

}  // namespace sdl
