// The floor a frame is measured against: the same draw commands drawn straight through SDL by a program
// that prepared every image beforehand at the size it is drawn (text in its colour, recoloured sprites
// recoloured once), as a hand-written SDL program would. Only drawing and presenting are timed.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/render_backend.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/recolor.h"

namespace bench {

// Replays a frame's engine draw commands through bare SDL calls in two phases. Prepare turns the
// command list into ops_ and fills the texture and font caches; Draw then only walks ops_, so a
// timer around it sees no loading, scaling or text rendering. The caches last as long as the
// object, so a later frame pays only for images, sizes, colours or texts it has not met. The
// renderer is borrowed and must outlive this object, whose destructor destroys textures made with
// it.
class RawSdlFloor {
 public:
  RawSdlFloor(SDL_Renderer* renderer, sdl::FontFace font) : renderer_(renderer), font_(std::move(font)) {}
  ~RawSdlFloor() {
    // Text textures are registered in this map too, so one pass frees everything and texts_ needs
    // none of its own.
    for (auto& [key, t] : textures_)
      SDL_DestroyTexture(t);
    for (auto& [size, f] : fonts_)
      TTF_CloseFont(f);
  }
  // A copy would hold the same raw textures and fonts and free them a second time.
  RawSdlFloor(const RawSdlFloor&) = delete;
  RawSdlFloor& operator=(const RawSdlFloor&) = delete;

  // Turns a frame's commands into SDL calls, making the textures they need (not timed).
  void Prepare(const std::vector<engine::DrawCommand>& commands, int screenHeight) {
    ops_.clear();
    for (const auto& c : commands) {
      if (c.color.a <= 0) continue;
      Op op;
      if (c.clip) {
        op.clip = true;
        // Command coordinates grow upwards from the bottom edge, SDL's downwards from the top. On
        // a 960 high screen a clip at y 100 with height 200 gets its top at 960 - 100 - 200 = 660.
        op.clipRect = {static_cast<int>(std::floor(c.clipRect.x)),
                       static_cast<int>(std::floor(screenHeight - c.clipRect.y - c.clipRect.height)),
                       static_cast<int>(std::ceil(c.clipRect.width)),
                       static_cast<int>(std::ceil(c.clipRect.height))};
      }
      if (c.kind == engine::DrawCommand::Kind::Text) {
        for (const auto& line : c.lines) {
          int w = 0, h = 0;
          // One text command yields an op per line. The same op is refilled each time, so every
          // line keeps the command's clip; a line without a texture, such as an empty one, is
          // skipped.
          op.texture = TextTexture(line.text, c.fontSize, c.color, w, h);
          if (op.texture == nullptr) continue;
          op.dst = {static_cast<int>(std::lround(line.topLeft.x)),
                    static_cast<int>(std::lround(screenHeight - line.topLeft.y)), w, h};
          ops_.push_back(op);
        }
        continue;
      }
      // Sizes lose their sign, since mirroring comes from the flip flags, and stay at least 1 so
      // that no image is requested with a zero side.
      const int w = std::max(1, static_cast<int>(std::lround(std::fabs(c.size.x))));
      const int h = std::max(1, static_cast<int>(std::lround(std::fabs(c.size.y))));
      const float left = c.position.x - c.pivot.x * std::fabs(c.size.x);
      // The position is where the pivot lies, and pivot y counts from the bottom. With height 960,
      // position y 480, pivot y 0.5 and size 100, the top is 960 - (480 + 50) = 430.
      const float top = screenHeight - (c.position.y + (1 - c.pivot.y) * std::fabs(c.size.y));
      op.dst = {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), w, h};
      // SDL wants the turning point relative to the top left of dst: pivot (0.5, 1) on a 40 x 100
      // image gives (20, 0).
      op.centre = {static_cast<int>(std::lround(c.pivot.x * w)),
                   static_cast<int>(std::lround((1 - c.pivot.y) * h))};
      // SDL turns clockwise for positive angles, so the sign is reversed.
      op.angle = -c.rotation;
      op.flip = static_cast<SDL_RendererFlip>((c.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                              (c.flipY ? SDL_FLIP_VERTICAL : 0));
      // A command with no image also becomes a filled rectangle, which lets ImageTexture rely on a
      // sprite or a texture being set.
      if (c.kind == engine::DrawCommand::Kind::Rect || (!c.sprite && !c.texture)) {
        const auto byte = [](float v) {
          return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
        };
        op.rect = true;
        op.colour = {byte(c.color.r), byte(c.color.g), byte(c.color.b), byte(c.color.a)};
      } else {
        op.texture = ImageTexture(c, w, h);
        if (op.texture == nullptr) continue;
      }
      ops_.push_back(op);
    }
  }

  // Draws the prepared frame and presents it.
  void Draw(engine::Color clear) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(clear.r * 255), static_cast<Uint8>(clear.g * 255),
                           static_cast<Uint8>(clear.b * 255), 255);
    SDL_RenderClear(renderer_);
    // Remembers whether a clip is set, so the reset is issued only on the change from a clipped op
    // to an unclipped one.
    bool clipping = false;
    for (const Op& op : ops_) {
      if (op.clip) {
        SDL_RenderSetClipRect(renderer_, &op.clipRect);
        clipping = true;
      } else if (clipping) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipping = false;
      }
      if (op.rect) {
        SDL_SetRenderDrawColor(renderer_, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
        SDL_RenderFillRect(renderer_, &op.dst);
      } else if (op.angle == 0 && op.flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(renderer_, op.texture, nullptr, &op.dst);
      } else {
        SDL_RenderCopyEx(renderer_, op.texture, nullptr, &op.dst, op.angle, &op.centre, op.flip);
      }
    }
    // The next Draw starts by assuming no clip; one left set here would cut its first unclipped
    // ops.
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
  }

  // Can differ from the number of commands: invisible ones are dropped and text counts once per
  // line.
  std::size_t ops() const { return ops_.size(); }

 private:
  // One resolved SDL call. The texture is borrowed from the caches; colour matters only when rect
  // is set, and clipRect only when clip is set.
  struct Op {
    SDL_Texture* texture = nullptr;
    SDL_Rect dst{};
    SDL_Point centre{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool rect = false;
    SDL_Color colour{};
    bool clip = false;
    SDL_Rect clipRect{};
  };

  // Takes ownership of the surface and frees it, also when conversion fails; returns null on
  // failure.
  SDL_Texture* Upload(SDL_Surface* s) {
    if (s == nullptr) return nullptr;
    bool opaque = true;
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
      // A single pixel with alpha below 255 settles the matter and ends both loops.
      for (int y = 0; y < rgba->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w && opaque; ++x)
          opaque = row[x * 4 + 3] == 255;
      }
      SDL_FreeSurface(rgba);
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (argb == nullptr) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, argb);
    SDL_FreeSurface(argb);
    // Without blending SDL can copy pixels without mixing in what lies beneath.
    if (t != nullptr) SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return t;
  }

  SDL_Texture* ImageTexture(const engine::DrawCommand& c, int w, int h) {
    const void* source = c.sprite ? static_cast<const void*>(c.sprite.get()) : c.texture.get();
    // Sources are told apart by address, and recolouring by rounded steps: hues 12.31 and 12.34
    // both become 123 and share a texture.
    const auto key = std::make_tuple(source, w, h, std::lround(c.hue * 10), std::lround(c.saturation * 1000));
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    SDL_Surface* s = nullptr;
    const engine::Texture* runtime = c.sprite ? c.sprite->texture.get() : c.texture.get();
    if (runtime != nullptr) {
      s = SDL_CreateRGBSurfaceWithFormat(0, runtime->width, runtime->height, 32, SDL_PIXELFORMAT_RGBA32);
      for (int y = 0; s != nullptr && y < runtime->height; ++y) {
        auto* dst = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < runtime->width; ++x) {
          // Source rows are tightly packed, while the surface's rows advance by its own pitch.
          // Three channels at least are read; alpha is taken only from four.
          const Uint8* p =
              runtime->pixels.data() + (static_cast<std::size_t>(y) * runtime->width + x) * runtime->channels;
          dst[x * 4] = p[0];
          dst[x * 4 + 1] = p[1];
          dst[x * 4 + 2] = p[2];
          dst[x * 4 + 3] = runtime->channels == 4 ? p[3] : 255;
        }
      }
    } else if (c.sprite->file.size() > 4 &&
               c.sprite->file.compare(c.sprite->file.size() - 4, 4, ".svg") == 0) {
      if (SDL_RWops* rw = SDL_RWFromFile(c.sprite->file.c_str(), "rb")) {
        // Vector files are rasterised at the drawn size instead of being scaled afterwards.
        s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
      }
    } else {
      s = IMG_Load(c.sprite->file.c_str());
    }
    // The stretch needs both surfaces in one 32-bit format, and the recolouring works on those
    // bytes in place.
    if (s != nullptr && s->format->format != SDL_PIXELFORMAT_RGBA32) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
      s = rgba;
    }
    if (s != nullptr && (s->w != w || s->h != h)) {
      SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_SoftStretchLinear(s, nullptr, sized, nullptr);
      SDL_FreeSurface(s);
      s = sized;
    }
    if (s != nullptr && !sdl::IsNeutralRecolor(c.hue, c.saturation)) {
      sdl::Recolor(static_cast<std::uint8_t*>(s->pixels), s->w, s->h, s->pitch,
                   sdl::HueSaturationMatrix(c.hue, c.saturation));
    }
    // A null result is stored as well, so an image that failed to load is not tried again every
    // frame.
    return textures_[key] = Upload(s);
  }

  SDL_Texture* TextTexture(std::string_view line, float fontSize, engine::Color colour, int& w, int& h) {
    const std::string text(line);
    const int px = std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512);
    const auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    const SDL_Color c{byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
    // Colour belongs to the key because it is rendered into the pixels; the separator keeps the
    // number fields and the text apart.
    const std::string key =
        std::to_string(px) + '\x1f' + std::to_string(c.r | c.g << 8 | c.b << 16 | c.a << 24) + '\x1f' + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
      // The reference points into the map, so a font opened here is kept for later texts of that
      // size.
      TTF_Font*& font = fonts_[px];
      if (font == nullptr) font = TTF_OpenFontIndex(font_.file.c_str(), px, font_.index);
      SDL_Surface* s =
          font != nullptr && !text.empty() ? TTF_RenderUTF8_Blended(font, text.c_str(), c) : nullptr;
      Text t;
      if (s != nullptr) {
        t.w = s->w;
        t.h = s->h;
        t.texture = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        // Hands the texture to the map that frees it. Its zero size cannot clash with an image
        // key, whose sides are at least 1.
        textures_[std::make_tuple(static_cast<const void*>(t.texture), 0, 0, 0L, 0L)] = t.texture;
      }
      it = texts_.emplace(key, t).first;
    }
    w = it->second.w;
    h = it->second.h;
    return it->second.texture;
  }

  // A cached line of text with its measured size; texture stays null and the size 0 x 0 when
  // nothing was rendered.
  struct Text {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  SDL_Renderer* renderer_;
  sdl::FontFace font_;
  // Replaced by each Prepare; Draw leaves it intact, so the same frame can be drawn repeatedly.
  std::vector<Op> ops_;
  std::map<std::tuple<const void*, int, int, long, long>, SDL_Texture*> textures_;
  std::map<std::string, Text> texts_;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace bench
