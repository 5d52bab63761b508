#include "platform/engine/still_frames.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/frame_code.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/engine/text_mesh.h"

namespace engine {

namespace {

// Behaviours whose public fields RenderFrame reads (directly, or through the canvas walk and tints); every
// one of these kinds is a Behaviour.
constexpr std::uint32_t kRecorded = kind::SpriteRenderer | kind::TextMesh | kind::ParticleSystem |
                                    kind::MeshRenderer | kind::Canvas | kind::ScrollRect | kind::Camera |
                                    kind::Image | kind::RawImage | kind::Text | kind::Selectable;

// The version of run-time pixels (0 without): drawing the same texture with new pixels is a change.
std::uint64_t PixelsOf(const Texture* t) {
  return t ? t->version : 0;
}
std::uint64_t PixelsOf(const SpritePtr& sprite) {
  return sprite ? PixelsOf(sprite->texture.get()) : 0;
}

// The kind of record a behaviour's public fields take, if any.
bool SourceKind(std::uint32_t k, LookSource::Kind& out) {
  using K = LookSource::Kind;
  if (!(k & kRecorded)) return false;
  out = k & kind::SpriteRenderer   ? K::Sprite
        : k & kind::TextMesh       ? K::TextMesh
        : k & kind::ParticleSystem ? K::Particles
        : k & kind::MeshRenderer   ? K::Mesh
        : k & kind::Canvas         ? K::Canvas
        : k & kind::ScrollRect     ? K::ScrollView
        : k & kind::Camera         ? K::Camera
        : k & kind::Image          ? K::Image
        : k & kind::RawImage       ? K::RawImage
        : k & kind::Text           ? K::Text
                                   : K::Selectable;
  return true;
}

ENGINE_EVERY_FRAME void AddLooksOf(LookRecord& r, const LookSource& source, const EngineState& s) {
  using K = LookSource::Kind;
  const void* p = source.what;
  switch (source.kind) {
    case K::Rect: {
      auto& rt = *static_cast<const RectTransform*>(p);
      r.Add(rt.anchorMin, rt.anchorMax, rt.pivot, rt.sizeDelta, rt.anchoredPosition);
      break;
    }
    case K::Sprite: {
      auto& sr = *static_cast<const SpriteRenderer*>(p);
      // Its sprite and order count their changes; the sprite's run-time pixels do not.
      r.Add(PixelsOf(source.pixels), sr.color, sr.flipX, sr.flipY, sr.drawMode, sr.size);
      break;
    }
    case K::TextMesh: {
      auto& tm = *static_cast<const TextMesh*>(p);
      r.Add(tm.fontSize, tm.characterSize, tm.anchor, tm.alignment, tm.lineSpacing, tm.color,
            tm.sortingOrder);
      r.AddText(tm.text);
      break;
    }
    case K::Particles: {
      auto& ps = *static_cast<const ParticleSystem*>(p);
      r.Add(ps.sprite.get(), PixelsOf(ps.sprite), ps.sortingOrder, ps.particles().size());
      for (const ParticleSystem::Particle& particle : ps.particles())
        r.Add(particle.position, particle.size, particle.color);
      break;
    }
    case K::Mesh: {
      auto& mr = *static_cast<const MeshRenderer*>(p);
      const Texture* texture = mr.material().mainTexture.get();
      r.Add(mr.sortingOrder, texture, PixelsOf(texture));
      break;
    }
    case K::Canvas: {
      auto& c = *static_cast<const Canvas*>(p);
      r.Add(c.renderMode, c.sortingOrder, c.referenceResolution, c.matchWidthOrHeight);
      break;
    }
    case K::ScrollView:
      r.Add(static_cast<const ScrollRect*>(p)->viewport);  // its rectangle clips what scrolls
      break;
    case K::Camera: {
      auto& cam = *static_cast<const Camera*>(p);
      r.Add(cam.orthographicSize, cam.backgroundColor);
      break;
    }
    case K::Image: {
      auto& img = *static_cast<const Image*>(p);
      const Sprite* sprite = img.sprite.get();
      // The sprite listed shows no run-time pixels: its own lines are left unread.
      const std::uint64_t pixels = sprite == source.plainSprite ? 0 : PixelsOf(img.sprite);
      r.Add(img.color, sprite, pixels, img.type, img.fillAmount, img.fillMethod, img.fillOrigin,
            img.preserveAspect);
      break;
    }
    case K::RawImage: {
      auto& raw = *static_cast<const RawImage*>(p);
      r.Add(raw.color, raw.texture.get(), PixelsOf(raw.texture.get()));
      break;
    }
    case K::Text: {
      auto& t = *static_cast<const Text*>(p);
      r.Add(t.color, t.fontSize, t.alignment, t.lineSpacing, t.wrap);
      r.AddText(t.text);
      break;
    }
    case K::Selectable: {
      auto& sel = *static_cast<const Selectable*>(p);
      r.Add(sel.targetGraphic, sel.StateTint());  // pressed, disabled
      if (p == s.focused) {                       // the caret: its blink, and the text it follows
        auto& field = *static_cast<const InputField*>(p);
        r.Add(field.caretVisible(), field.textComponent);
      }
      break;
    }
  }
}

const char* KindName(DrawLook::Kind k) {
  switch (k) {
    case DrawLook::Kind::Sprite:
      return "sprite";
    case DrawLook::Kind::Text:
      return "text";
    case DrawLook::Kind::Rect:
      return "rectangle";
  }
  return "?";
}

std::string Describe(const DrawCommand& c) {
  std::string out = "\"" + c.objectName + "\" (" + KindName(c.kind);
  if (c.sprite && !c.sprite->path.empty()) out += " " + c.sprite->path;
  if (!c.text.empty()) out += " \"" + c.text + "\"";
  return out + ")";
}

// The active objects from the roots down: what is hidden draws nothing, and showing it again is counted
// (SetActive). A destroyed object has left the tree at its Destroy call.
void ListSources(std::vector<LookSource>& out, std::vector<SpritePtr>& held,
                 const std::vector<Transform*>& level) {
  for (const Transform* t : level) {
    const GameObject& g = *t->gameObject();
    if (!g.activeSelf()) continue;
    // Every UI rectangle: a parent's rectangle places and sizes its children, drawn or not.
    if (const RectTransform* rt = g.rectTransform()) out.push_back({rt, {nullptr}, LookSource::Kind::Rect});
    for (const auto& c : g.components()) {
      LookSource::Kind k;
      if (!SourceKind(c->engineKind(), k)) continue;
      LookSource& source = out.emplace_back();
      source.what = c.get();
      source.pixels = nullptr;
      source.kind = k;
      if (k == LookSource::Kind::Sprite) {
        if (const SpritePtr& sprite = static_cast<const SpriteRenderer&>(*c).sprite)
          source.pixels = sprite->texture.get();
      } else if (k == LookSource::Kind::Image) {
        const SpritePtr& sprite = static_cast<const Image&>(*c).sprite;
        if (sprite && !sprite->texture) {
          source.plainSprite = sprite.get();
          held.push_back(sprite);
        }
      }
    }
    ListSources(out, held, ChildList(*t));
  }
}

}  // namespace

ENGINE_EVERY_FRAME bool LooksAsLastDrawn(EngineState& s) {
  StillFrames& still = *s.stillFrames;
  LookRecord& r = still.looks;
  // A change was counted since the last frame: this one is drawn, and the scene is still moving, so the
  // record waits for the first frame without one (which is drawn too, and recorded for the next).
  if (s.drawChanges != still.changesSeen) {
    still.changesSeen = s.drawChanges;
    r.Forget();
    return false;
  }
  // Nothing came, went, showed or hid since the sources were listed unless a change was counted since.
  if (!still.sourcesListed || still.sourcesAt != s.drawChanges) {
    still.sources.clear();
    still.sourceSprites.clear();
    ListSources(still.sources, still.sourceSprites, RootList(*s.active));
    still.sourcesAt = s.drawChanges;
    still.sourcesListed = true;
    r.Forget();  // the record holds no pointers: a new list is a new record
  }
  r.Begin();
  r.Add(s.render->ScreenSize(), s.focused);
  AddLooks(r, still.sources, s);
  return r.End();
}

void ListLookSources(std::vector<LookSource>& out, std::vector<SpritePtr>& held, const Transform& root) {
  const std::vector<Transform*> level{const_cast<Transform*>(&root)};
  ListSources(out, held, level);
}

namespace {

// Asks for the lines a source's fields lie in (they fit in its first 256 bytes).
void FetchSource(const LookSource& source) {
  const char* p = static_cast<const char*>(source.what);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 64);
  __builtin_prefetch(p + 128);
  __builtin_prefetch(p + 192);
}

// Asks for what a source's fields point to and the record reads: a text's characters, an image's sprite.
void FetchBehind(const LookSource& source) {
  using K = LookSource::Kind;
  switch (source.kind) {
    case K::Text:
      __builtin_prefetch(static_cast<const Text*>(source.what)->text.data());
      break;
    case K::TextMesh:
      __builtin_prefetch(static_cast<const TextMesh*>(source.what)->text.data());
      break;
    case K::Image:
      if (const Sprite* sprite = static_cast<const Image*>(source.what)->sprite.get();
          sprite && sprite != source.plainSprite)
        __builtin_prefetch(&sprite->texture);
      break;
    default:
      break;
  }
}

}  // namespace

// A scene left alone sleeps between frames long enough for the caches to go cold, and the sources lie
// scattered over the heap: reading them one after the other would wait for memory at each. So the lines of
// the sources a few ahead are asked for while one is read, and, nearer, what those point to.
ENGINE_EVERY_FRAME void AddLooks(LookRecord& r, const std::vector<LookSource>& sources,
                                 const EngineState& s) {
  constexpr std::size_t kAhead = 8, kBehindAhead = 3;
  const std::size_t n = sources.size();
  for (std::size_t i = 0; i < std::min(n, kAhead); ++i)
    FetchSource(sources[i]);
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) FetchSource(sources[i + kAhead]);
    if (i + kBehindAhead < n) FetchBehind(sources[i + kBehindAhead]);
    AddLooksOf(r, sources[i], s);
  }
}

// A wait begun in this frame's update ends at this frame's end; one begun at the end of the last frame (a
// sequence that waits for every frame's end) ends at this one's.
ENGINE_EVERY_FRAME bool EndOfFrameWaiting(const EngineState& s) {
  return s.endOfFrameWaitAt >= s.frame - 1;
}

std::string StillFrameDifference(const std::vector<DrawCommand>& drawn, const std::vector<DrawCommand>& now) {
  const std::size_t n = std::min(drawn.size(), now.size());
  for (std::size_t i = 0; i < n; ++i) {
    const DrawCommand& was = drawn[i];
    const DrawCommand& is = now[i];
    if (was.objectName != is.objectName)
      return "command " + std::to_string(i) + " was " + Describe(was) + ", now " + Describe(is);
    if (was.look() != is.look())
      return "command " + std::to_string(i) + " " + Describe(is) + " looks different";
  }
  if (drawn.size() > n) return "no longer drawn: " + Describe(drawn[n]);
  if (now.size() > n) return "newly drawn: " + Describe(now[n]);
  return {};
}

}  // namespace engine
