#include "platform/sdl/sdl_render_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/engine/log.h"
#include "platform/sdl/png_codec.h"

namespace sdl {
namespace {

constexpr std::size_t kTextureBudget = 64u << 20;

SDL_Color ToSdl(engine::Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

std::uint32_t Rgb(SDL_Color c) {
  return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// A point of the drawn rectangle in 0..1 (from its bottom-left) and the image point drawn there (0..1
// from the image's bottom-left).
struct Corner {
  float x, y, u, v;
};

// Places points of one command's rectangle on the screen: pivot, mirroring, rotation, then SDL's
// top-down y.
class Placer {
 public:
  Placer(const engine::DrawCommand& c, float screenHeight) : c_(c), height_(screenHeight) {
    const float a = c.rotation * engine::Mathf::Deg2Rad;
    cos_ = std::cos(a);
    sin_ = std::sin(a);
  }
  SDL_Vertex Vertex(const Corner& p, SDL_Color color) const {
    float dx = (p.x - c_.pivot.x) * c_.size.x;
    float dy = (p.y - c_.pivot.y) * c_.size.y;
    if (c_.flipX) dx = -dx;
    if (c_.flipY) dy = -dy;
    const float wx = c_.position.x + cos_ * dx - sin_ * dy;
    const float wy = c_.position.y + sin_ * dx + cos_ * dy;
    return SDL_Vertex{{wx, height_ - wy}, color, {p.u, 1 - p.v}};
  }
  // The smallest upright box around the whole placed rectangle, on the screen.
  void Bounds(float& x0, float& y0, float& x1, float& y1) const {
    bool first = true;
    for (const Corner& k : {Corner{0, 0, 0, 0}, Corner{1, 0, 0, 0}, Corner{1, 1, 0, 0}, Corner{0, 1, 0, 0}}) {
      const SDL_Vertex v = Vertex(k, SDL_Color{});
      if (first) x0 = x1 = v.position.x, y0 = y1 = v.position.y;
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
      first = false;
    }
  }

 private:
  const engine::DrawCommand& c_;
  float height_;
  float cos_ = 1, sin_ = 0;
};

FillClip LinearFill(const engine::DrawCommand& c) {
  FillClip clip;
  const float f = std::clamp(c.fillAmount, 0.f, 1.f);
  if (c.fillMethod == engine::FillMethod::Horizontal) {
    if (c.fillOrigin == 1)
      clip.x0 = 1 - f;
    else
      clip.x1 = f;
  } else if (c.fillMethod == engine::FillMethod::Vertical) {
    if (c.fillOrigin == 1)
      clip.y0 = 1 - f;
    else
      clip.y1 = f;
  }
  return clip;
}

// Stops of a nine-slice axis: where the borders end on screen (0..1 of the drawn size) and in the image.
std::array<std::pair<float, float>, 4> SliceStops(float drawn, float image, float lo, float hi, float scale) {
  float a = lo * scale, b = hi * scale;
  if (a + b > drawn && a + b > 0) {  // too small for both borders: shrink them alike
    const float f = drawn / (a + b);
    a *= f;
    b *= f;
  }
  const float d = drawn > 0 ? drawn : 1;
  const float i = image > 0 ? image : 1;
  return {{{0.f, 0.f}, {a / d, lo / i}, {1 - b / d, 1 - hi / i}, {1.f, 1.f}}};
}

// Point on the edge of the unit square seen from its centre at an angle (degrees).
engine::Vector2 EdgePoint(float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  const float cx = std::cos(a), sy = std::sin(a);
  const float m = std::max(std::fabs(cx), std::fabs(sy));
  return {0.5f + 0.5f * cx / m, 0.5f + 0.5f * sy / m};
}

}  // namespace

namespace {

// The clip rectangle of a command inside a scroll view, in game-area pixels from the top-left.
SDL_Rect ClipOf(const engine::DrawCommand& c, int height) {
  return {static_cast<int>(std::floor(c.clipRect.x)),
          static_cast<int>(std::floor(height - c.clipRect.y - c.clipRect.height)),
          static_cast<int>(std::ceil(c.clipRect.width)), static_cast<int>(std::ceil(c.clipRect.height))};
}

bool Empty(const SDL_Rect& r) {
  return r.w <= 0 || r.h <= 0;
}

long long Area(const SDL_Rect& r) {
  return Empty(r) ? 0 : static_cast<long long>(r.w) * r.h;
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return !Empty(a) && !Empty(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
}

// Pixels a merged rectangle draws that neither part needed.
long long Waste(const SDL_Rect& a, const SDL_Rect& b) {
  return Area(Union(a, b)) - Area(a) - Area(b) + Area(Intersection(a, b));
}

constexpr std::size_t kMaxDirty = 12;
constexpr std::size_t kLookAhead = 8;

// Joins rectangles where one pass is cheaper than two, and keeps their number small.
void Merge(std::vector<SDL_Rect>& rects) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long long both = Area(rects[i]) + Area(rects[j]);
        if (Waste(rects[i], rects[j]) <= std::max<long long>(4096, both / 4)) {
          rects[i] = Union(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
      }
    }
  }
  while (rects.size() > kMaxDirty) {
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long long w = Waste(rects[i], rects[j]);
        if (best < 0 || w < best) best = w, bi = i, bj = j;
      }
    }
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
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
}

SdlRenderBackend::~SdlRenderBackend() = default;

engine::Vector2 SdlRenderBackend::ScreenSize() const {
  return {static_cast<float>(area_.width), static_cast<float>(area_.height)};
}

void SdlRenderBackend::BeginFrame(engine::Color clear) {
  area_ = areaOf_();
  clear_ = clear;
  frame_.clear();
  prepared_.clear();
  rendered_ = false;
  drewSomething_ = false;
  drewWhole_ = false;
}

void SdlRenderBackend::Draw(const std::vector<engine::DrawCommand>& commands) {
  const std::size_t first = frame_.size();
  frame_.insert(frame_.end(), commands.begin(), commands.end());
  // Commands stay until the next frame is compared with them; so do their lines.
  for (std::size_t i = first; i < frame_.size(); ++i)
    engine::OwnLines(frame_[i]);
}

namespace {

// The run-time pixels a command draws, or nullptr.
const engine::Texture* RuntimePixels(const engine::DrawCommand& c) {
  if (c.sprite && c.sprite->texture) return c.sprite->texture.get();
  return c.texture.get();
}

bool SameLines(const std::vector<engine::DrawCommand::Line>& a,
               const std::vector<engine::DrawCommand::Line>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].text != b[i].text || a[i].topLeft != b[i].topLeft) return false;
  }
  return true;
}

// True when two commands draw the same pixels.
bool SameDrawing(const engine::DrawCommand& a, const engine::DrawCommand& b) {
  return a.kind == b.kind && a.sprite == b.sprite && a.texture == b.texture && a.position == b.position &&
         a.size == b.size && a.pivot == b.pivot && a.rotation == b.rotation && a.flipX == b.flipX &&
         a.flipY == b.flipY && a.color == b.color && a.sliced == b.sliced && a.borderScale == b.borderScale &&
         a.filled == b.filled && a.fillMethod == b.fillMethod && a.fillOrigin == b.fillOrigin &&
         a.fillAmount == b.fillAmount && a.hue == b.hue && a.saturation == b.saturation &&
         a.fontSize == b.fontSize && a.clip == b.clip && (!a.clip || a.clipRect == b.clipRect) &&
         SameLines(a.lines, b.lines);
}

bool Radial(const engine::DrawCommand& c) {
  return c.filled && c.fillMethod == engine::FillMethod::Radial360 && c.fillAmount < 1;
}

bool NineSlice(const engine::DrawCommand& c) {
  return c.sliced && c.sprite && !c.sprite->border.IsZero();
}

}  // namespace

SdlRenderBackend::Prepared SdlRenderBackend::PrepareOne(const engine::DrawCommand& c) {
  Prepared p;
  if (c.color.a <= 0) return p;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (c.kind == engine::DrawCommand::Kind::Text) {
    bool any = false;
    for (const auto& line : c.lines) {
      const TextRun* run = text_.Run(line.text, c.fontSize, Rgb(ToSdl(c.color)));
      if (run == nullptr) continue;
      const float x = static_cast<float>(std::lround(line.topLeft.x));
      const float y = static_cast<float>(std::lround(area_.height - line.topLeft.y));
      if (!any) x0 = x, y0 = y, x1 = x + run->width, y1 = y + run->height;
      x0 = std::min(x0, x), y0 = std::min(y0, y);
      x1 = std::max(x1, x + run->width), y1 = std::max(y1, y + run->height);
      any = true;
    }
    if (!any) return p;
    p.clipSafe = true;
  } else {
    if (c.size.x == 0 || c.size.y == 0) return p;
    if (c.kind == engine::DrawCommand::Kind::Sprite) {
      if (c.filled && c.fillAmount <= 0) return p;
      PrepareSprite(c, p);
      if (p.texture == nullptr) return p;
    }
    Placer(c, static_cast<float>(area_.height)).Bounds(x0, y0, x1, y1);
    if (p.way == Way::Made) {
      x0 = static_cast<float>(p.dst.x), y0 = static_cast<float>(p.dst.y);
      x1 = x0 + p.dst.w, y1 = y0 + p.dst.h;
    }
  }
  // A pixel of margin for rounding and filtering; nothing outside the game's area or the command's clip.
  const float limit = 1e6f;
  x0 = std::clamp(std::floor(x0) - 1, -limit, limit), y0 = std::clamp(std::floor(y0) - 1, -limit, limit);
  x1 = std::clamp(std::ceil(x1) + 1, -limit, limit), y1 = std::clamp(std::ceil(y1) + 1, -limit, limit);
  SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
             static_cast<int>(y1 - y0)};
  r = Intersection(r, SDL_Rect{0, 0, area_.width, area_.height});
  if (c.clip) r = Intersection(r, ClipOf(c, area_.height));
  p.bounds = r;
  return p;
}

namespace {

constexpr int kSliceKind = 1;
constexpr int kTurnKind = 2;
constexpr int kSliceAtKind = 3;
constexpr int kMaxMadeSide = 4096;

// Turns are drawn from textures turned beforehand in steps of half a degree.
float QuantisedAngle(float degrees) {
  return std::round(degrees * 2) / 2;
}

}  // namespace

void SdlRenderBackend::PrepareSprite(const engine::DrawCommand& c, Prepared& p) {
  const CachedTexture* image = nullptr;
  if (c.sprite) {
    image = c.sliced ? textures_.ForSprite(*c.sprite, c.borderScale, c.hue, c.saturation)
                     : textures_.ForSpriteAt(*c.sprite, static_cast<int>(std::lround(std::fabs(c.size.x))),
                                             static_cast<int>(std::lround(std::fabs(c.size.y))), c.hue,
                                             c.saturation);
  } else if (c.texture) {
    image = textures_.ForTexture(c.texture, c.hue, c.saturation);
  }
  if (image == nullptr) return;
  p.source = image;
  const bool radial = Radial(c);
  const bool cut = c.filled && !radial && c.fillAmount < 1;  // a linear fill keeps part of the quad
  const CachedTexture* tex = image;
  if (NineSlice(c) && !radial && !cut) {
    if (QuantisedAngle(c.rotation) == 0 && !c.flipX && !c.flipY) {
      if (const CachedTexture* placed = Sliced(c, *image, &p.dst)) {
        p.way = Way::Made;
        p.texture = placed;
        p.textureId = placed->id;
        p.clipSafe = true;
        return;
      }
    }
    tex = Sliced(c, *image, nullptr);
  }
  if (radial || (NineSlice(c) && (cut || tex == nullptr))) {
    p.way = Way::Triangles;
    p.texture = image;
  } else if (cut) {
    p.way = std::fmod(c.rotation, 90.f) == 0 ? Way::Plain : Way::Triangles;
    p.angle = c.rotation;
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
  p.textureId = p.texture->id;
  // A straight copy: upright at the texture's own size, or a turned texture.
  p.clipSafe = p.way == Way::Made ||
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
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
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
  const Placer place(shape, static_cast<float>(th));
  const SDL_Color white{255, 255, 255, 255};
  const std::vector<SDL_Vertex> vertices{place.Vertex({0, 0, 0, 0}, white), place.Vertex({1, 0, 1, 0}, white),
                                         place.Vertex({1, 1, 1, 1}, white),
                                         place.Vertex({0, 1, 0, 1}, white)};
  static const std::vector<int> kIndices{0, 1, 2, 0, 2, 3};
  return textures_.KeepMade(made, Compose(tw, th, image.texture, vertices, kIndices), tw, th);
}

void SdlRenderBackend::Prepare() {
  prepared_.clear();
  prepared_.reserve(frame_.size());
  for (const auto& c : frame_)
    prepared_.push_back(PrepareOne(c));
}

std::optional<std::vector<SDL_Rect>> SdlRenderBackend::Changes() {
  if (!partialCapable_ || !partialAllowed_ || invalid_ || !(area_ == shownArea_) ||
      !(clear_ == shownClear_) || shownPrepared_.size() != shownCommands_.size()) {
    return std::nullopt;
  }
  std::vector<SDL_Rect>& dirty = dirty_;
  dirty.clear();
  auto add = [&dirty](const SDL_Rect& r) {
    if (!Empty(r)) dirty.push_back(r);
  };
  // Match this frame's commands with those on screen in order; what finds no partner changed.
  const std::size_t n = shownCommands_.size(), m = frame_.size();
  auto same = [&](std::size_t i, std::size_t j) {
    const engine::Texture* pixels = RuntimePixels(frame_[j]);
    return shownPrepared_[i].textureId == prepared_[j].textureId &&
           (pixels == nullptr ? 0 : pixels->version) == shownVersions_[i] &&
           SameDrawing(shownCommands_[i], frame_[j]);
  };
  std::size_t i = 0, j = 0;
  while (i < n && j < m) {
    if (same(i, j)) {
      ++i, ++j;
      continue;
    }
    std::size_t skipShown = 0, skipNew = 0;
    for (std::size_t k = 1; k <= kLookAhead && skipShown == 0 && skipNew == 0; ++k) {
      if (i + k < n && same(i + k, j))
        skipShown = k;
      else if (j + k < m && same(i, j + k))
        skipNew = k;
    }
    if (skipShown == 0 && skipNew == 0) skipShown = skipNew = 1;  // changed in place
    for (; skipShown > 0; --skipShown)
      add(shownPrepared_[i++].bounds);
    for (; skipNew > 0; --skipNew)
      add(prepared_[j++].bounds);
  }
  for (; i < n; ++i)
    add(shownPrepared_[i].bounds);
  for (; j < m; ++j)
    add(prepared_[j].bounds);
  if (dirty.empty()) return dirty;
  Merge(dirty);
  // A drawing that a clip could change (scaled, turned, cut into triangles) is drawn whole inside one
  // rectangle or not at all, so that it lands on exactly the pixels a full redraw gives it.
  for (bool grown = true; grown;) {
    grown = false;
    for (const Prepared& p : prepared_) {
      if (p.clipSafe || Empty(p.bounds)) continue;
      for (SDL_Rect& r : dirty) {
        if (Overlap(p.bounds, r) && !Contains(r, p.bounds)) {
          r = Union(r, p.bounds);
          grown = true;
        }
      }
    }
    if (grown) Merge(dirty);
  }
  long long changed = 0;
  for (const SDL_Rect& r : dirty)
    changed += Area(r);
  if (changed * 2 > static_cast<long long>(area_.width) * area_.height) return std::nullopt;
  return dirty;
}

void SdlRenderBackend::RenderWhole() {
  // Black bars beside the game's area only where there are any: clearing is a pass over every pixel.
  const SDL_Color c = ToSdl(clear_);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const bool bars = area_.x > 0 || area_.y > 0;
  SDL_SetRenderDrawColor(renderer_, bars ? 0 : c.r, bars ? 0 : c.g, bars ? 0 : c.b, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect r{area_.x, area_.y, area_.width, area_.height};
  SDL_RenderSetViewport(renderer_, &r);
  if (bars) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    const SDL_Rect all{0, 0, area_.width, area_.height};
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  DrawCommands(nullptr);
}

void SdlRenderBackend::Render() {
  Prepare();
  const auto changes = Changes();
  lastDirty_.clear();
  if (!changes) {
    RenderWhole();
    drewWhole_ = drewSomething_ = true;
  } else if (!changes->empty()) {
    const SDL_Rect viewport{area_.x, area_.y, area_.width, area_.height};
    SDL_RenderSetViewport(renderer_, &viewport);
    const SDL_Color c = ToSdl(clear_);
    for (const SDL_Rect& r : *changes) {
      SDL_RenderSetClipRect(renderer_, &r);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
      SDL_RenderFillRect(renderer_, &r);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      DrawCommands(&r);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    lastDirty_ = *changes;
    drewSomething_ = true;
  }
  rendered_ = true;
}

void SdlRenderBackend::DrawCommands(const SDL_Rect* within) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // rectangles blend
  bool clipping = within != nullptr;
  for (std::size_t i = 0; i < frame_.size(); ++i) {
    const engine::DrawCommand& command = frame_[i];
    const Prepared& p = prepared_[i];
    if (within != nullptr && !Overlap(p.bounds, *within)) continue;
    // Inside a scroll view: only its viewport (the clip rectangle is relative to the game's area).
    if (command.clip || within != nullptr) {
      SDL_Rect clip = command.clip ? ClipOf(command, area_.height) : *within;
      if (command.clip && within != nullptr) {
        clip = Intersection(clip, *within);
        if (Empty(clip)) continue;
      }
      SDL_RenderSetClipRect(renderer_, &clip);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      clipping = false;
    }
    DrawOne(command, p);
  }
  if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::DrawOne(const engine::DrawCommand& c, const Prepared& p) {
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
      DrawText(c);
      break;
  }
}

void SdlRenderBackend::DrawTriangles(const engine::DrawCommand& c, const CachedTexture& texture) {
  if (c.color.a <= 0 || c.size.x == 0 || c.size.y == 0) return;
  if (c.filled && c.fillAmount <= 0) return;
  const CachedTexture* tex = &texture;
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
  const Placer place(*cmd, static_cast<float>(area_.height));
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
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(place.Vertex({x0, y0, u(x0), v(y0)}, color));
    vertices_.push_back(place.Vertex({x1, y0, u(x1), v(y0)}, color));
    vertices_.push_back(place.Vertex({x1, y1, u(x1), v(y1)}, color));
    vertices_.push_back(place.Vertex({x0, y1, u(x0), v(y1)}, color));
    for (int i : {0, 1, 2, 0, 2, 3})
      indices_.push_back(base + i);
  };

  const bool radial = c.filled && c.fillMethod == engine::FillMethod::Radial360 && c.fillAmount < 1;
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
    vertices_.push_back(place.Vertex({0.5f, 0.5f, 0.5f, 0.5f}, color));
    for (float a : angles) {
      const engine::Vector2 p = EdgePoint(a);
      vertices_.push_back(place.Vertex({p.x, p.y, p.x, p.y}, color));
    }
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
      for (int k : {0, i, i + 1})
        indices_.push_back(k);
    }
  } else if (c.sliced && c.sprite && !c.sprite->border.IsZero()) {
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
  SDL_RenderGeometry(renderer_, tex->texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void SdlRenderBackend::DrawMade(const engine::DrawCommand& c, const Prepared& p) {
  const SDL_Color color = ToSdl(c.color);
  SDL_Texture* t = p.texture->texture;
  const bool tinted = color.r != 255 || color.g != 255 || color.b != 255;
  if (tinted) SDL_SetTextureColorMod(t, color.r, color.g, color.b);
  if (color.a != 255) SDL_SetTextureAlphaMod(t, color.a);
  SDL_RenderCopy(renderer_, t, nullptr, &p.dst);
  if (tinted) SDL_SetTextureColorMod(t, 255, 255, 255);
  if (color.a != 255) SDL_SetTextureAlphaMod(t, 255);
}

void SdlRenderBackend::DrawPlain(const engine::DrawCommand& c, const CachedTexture& tex, const FillClip& clip,
                                 float angle) {
  // Offsets from the pivot in screen pixels (y up), mirrored about the pivot by a negative scale.
  const float w = std::fabs(c.size.x), h = std::fabs(c.size.y);
  float left = (clip.x0 - c.pivot.x) * w, right = (clip.x1 - c.pivot.x) * w;
  float bottom = (clip.y0 - c.pivot.y) * h, top = (clip.y1 - c.pivot.y) * h;
  if (right <= left || top <= bottom) return;
  if (c.flipX) std::swap(left, right), left = -left, right = -right;
  if (c.flipY) std::swap(bottom, top), bottom = -bottom, top = -top;
  const SDL_Rect src{static_cast<int>(std::lround(clip.x0 * tex.width)),
                     static_cast<int>(std::lround((1 - clip.y1) * tex.height)),
                     std::max(1, static_cast<int>(std::lround((clip.x1 - clip.x0) * tex.width))),
                     std::max(1, static_cast<int>(std::lround((clip.y1 - clip.y0) * tex.height)))};
  SDL_FRect dst{c.position.x + left, area_.height - (c.position.y + top), right - left, top - bottom};
  if (angle == 0 && tex.width == std::lround(w) && tex.height == std::lround(h)) {
    // Made at this size: whole pixels make it a straight copy, as sharp as the image.
    dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w), static_cast<float>(src.h)};
  }
  const SDL_FPoint centre{-left, top};
  const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
  const SDL_Color color = ToSdl(c.color);
  SDL_SetTextureColorMod(tex.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(tex.texture, color.a);
  SDL_SetTextureBlendMode(tex.texture,
                          tex.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex.texture, 255);
  SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::DrawRect(const engine::DrawCommand& c) {
  if (c.color.a <= 0) return;
  const Placer place(c, static_cast<float>(area_.height));
  const SDL_Color color = ToSdl(c.color);
  const SDL_Vertex v[4] = {place.Vertex({0, 0, 0, 0}, color), place.Vertex({1, 0, 1, 0}, color),
                           place.Vertex({1, 1, 1, 1}, color), place.Vertex({0, 1, 0, 1}, color)};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

void SdlRenderBackend::DrawText(const engine::DrawCommand& c) {
  if (c.color.a <= 0) return;
  const SDL_Color color = ToSdl(c.color);
  for (const auto& line : c.lines) {
    const TextRun* run = text_.Run(line.text, c.fontSize, Rgb(color));
    if (run == nullptr) continue;
    SDL_SetTextureAlphaMod(run->texture, color.a);
    // Whole pixels keep the glyphs sharp.
    const SDL_Rect dst{static_cast<int>(std::lround(line.topLeft.x)),
                       static_cast<int>(std::lround(area_.height - line.topLeft.y)), run->width, run->height};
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
  if (drewSomething_) {
    Present();
    ++presented_;
    if (drewWhole_) ++whole_;
  }
  // The screen now shows this frame (drawn, or equal to the one before).
  shownCommands_.swap(frame_);
  shownPrepared_.swap(prepared_);
  shownVersions_.resize(shownCommands_.size());
  for (std::size_t i = 0; i < shownCommands_.size(); ++i) {
    const engine::Texture* pixels = RuntimePixels(shownCommands_[i]);
    shownVersions_[i] = pixels != nullptr ? pixels->version : 0;
  }
  shownClear_ = clear_;
  shownArea_ = area_;
  invalid_ = false;
  frame_.clear();
  prepared_.clear();
  textures_.EndFrame();
  text_.EndFrame();
}

}  // namespace sdl
