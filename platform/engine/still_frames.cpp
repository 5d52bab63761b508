#include "platform/engine/still_frames.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/engine_state.h"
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

void AddLooks(LookRecord& r, Behaviour& b, const EngineState& s) {
  const std::uint32_t k = b.engineKind();
  if (k & kind::SpriteRenderer) {
    auto& sr = static_cast<SpriteRenderer&>(b);
    r.Add(&b, sr.sprite.get(), PixelsOf(sr.sprite), sr.color, sr.sortingOrder.value(), sr.flipX, sr.flipY,
          sr.drawMode, sr.size);
  } else if (k & kind::TextMesh) {
    auto& tm = static_cast<TextMesh&>(b);
    r.Add(&b, tm.fontSize, tm.characterSize, tm.anchor, tm.alignment, tm.lineSpacing, tm.color,
          tm.sortingOrder);
    r.AddText(tm.text);
  } else if (k & kind::ParticleSystem) {
    auto& ps = static_cast<ParticleSystem&>(b);
    r.Add(&b, ps.sprite.get(), PixelsOf(ps.sprite), ps.sortingOrder, ps.particles().size());
    for (const ParticleSystem::Particle& p : ps.particles())
      r.Add(p.position, p.size, p.color);
  } else if (k & kind::MeshRenderer) {
    auto& mr = static_cast<MeshRenderer&>(b);
    const Texture* texture = mr.material().mainTexture.get();
    r.Add(&b, mr.sortingOrder, texture, PixelsOf(texture));
  } else if (k & kind::Canvas) {
    auto& c = static_cast<Canvas&>(b);
    r.Add(&b, c.renderMode, c.sortingOrder, c.referenceResolution, c.matchWidthOrHeight);
  } else if (k & kind::ScrollRect) {
    r.Add(&b, static_cast<ScrollRect&>(b).viewport);  // its rectangle clips what scrolls
  } else if (k & kind::Camera) {
    auto& cam = static_cast<Camera&>(b);
    r.Add(&b, cam.orthographicSize, cam.backgroundColor);
  } else if (k & kind::Image) {
    auto& img = static_cast<Image&>(b);
    r.Add(&b, img.color, img.sprite.get(), PixelsOf(img.sprite), img.type, img.fillAmount, img.fillMethod,
          img.fillOrigin, img.preserveAspect);
  } else if (k & kind::RawImage) {
    auto& raw = static_cast<RawImage&>(b);
    r.Add(&b, raw.color, raw.texture.get(), PixelsOf(raw.texture.get()));
  } else if (k & kind::Text) {
    auto& t = static_cast<Text&>(b);
    r.Add(&b, t.color, t.fontSize, t.alignment, t.lineSpacing, t.wrap);
    r.AddText(t.text);
  } else if (k & kind::Selectable) {
    auto& sel = static_cast<Selectable&>(b);
    r.Add(&b, sel.targetGraphic, sel.StateTint());  // pressed, disabled
    if (&b == s.focused) {                          // the caret: its blink, and the text it follows
      auto& field = static_cast<InputField&>(b);
      r.Add(field.caretVisible(), field.textComponent);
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
void AddTree(LookRecord& r, const std::vector<Transform*>& level, const EngineState& s) {
  for (const Transform* t : level) {
    const GameObject& g = *t->gameObject();
    if (!g.activeSelf()) continue;
    // Every UI rectangle: a parent's rectangle places and sizes its children, drawn or not.
    if (const RectTransform* rt = g.rectTransform())
      r.Add(rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta, rt->anchoredPosition);
    for (const auto& c : g.components())
      if (c->engineKind() & kRecorded) AddLooks(r, static_cast<Behaviour&>(*c), s);
    AddTree(r, ChildList(*t), s);
  }
}

}  // namespace

bool LooksAsLastDrawn(EngineState& s) {
  StillFrames& still = *s.stillFrames;
  LookRecord& r = still.looks;
  // A change was counted since the last frame: this one is drawn, and the scene is still moving, so the
  // record waits for the first frame without one (which is drawn too, and recorded for the next).
  if (s.drawChanges != still.changesSeen) {
    still.changesSeen = s.drawChanges;
    r.Forget();
    return false;
  }
  r.Begin();
  r.Add(s.render->ScreenSize(), s.focused);
  AddTree(r, RootList(*s.active), s);
  return r.End();
}

// A wait begun in this frame's update ends at this frame's end; one begun at the end of the last frame (a
// sequence that waits for every frame's end) ends at this one's.
bool EndOfFrameWaiting(const EngineState& s) {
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
