#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/frame_code.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/null_backends.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/still_frames.h"
#include "platform/engine/text.h"
#include "platform/engine/text_mesh.h"

namespace engine {

namespace {

ENGINE_EVERY_FRAME float LineHeightOf(float fontSize) {
  if (Engine* e = Engine::TryCurrent()) return e->render().LineHeight(fontSize);
  return fontSize * 1.25f;
}

// Angle, mirroring and scale of a world map's linear part.
struct Placement {
  float angle = 0;
  bool flip = false;
  float sx = 1, sy = 1;
};

ENGINE_EVERY_FRAME Placement Decompose(const Affine2D& m) {
  Placement p;
  float det = m.a * m.d - m.b * m.c;
  p.flip = det < 0;
  float a = p.flip ? -m.a : m.a, b = p.flip ? -m.b : m.b;
  p.angle = std::atan2(b, a) * Mathf::Rad2Deg;
  p.sx = std::hypot(m.a, m.b);
  p.sy = p.sx == 0 ? 0 : std::fabs(det) / p.sx;
  return p;
}

ENGINE_EVERY_FRAME Color TintOf(const Graphic& g) {
  Color c = g.color;
  for (const Transform* t = &g.transform(); t; t = t->parent()) {
    if (auto* s = FindKind<Selectable>(*t->gameObject(), kind::Selectable)) {
      if (s->targetGraphic == &g || (!s->targetGraphic && t == &g.transform())) return c * s->StateTint();
    }
    if (t != &g.transform()) break;  // only the object itself and its parent can tint it
  }
  return c;
}

}  // namespace

// Wrapped lines of one text at one size and width, with each line's width.
struct WrappedText {
  std::string source;
  std::vector<std::string> lines;
  std::vector<float> widths;
};

// The behaviours a frame's drawing reads, each active and enabled, in the scene's order: the world's
// renderers, the root canvases and the scroll views. Listed again after the scene's behaviours or tree
// changed or anything was switched on or off; one destroyed since stays listed until the frame's end, so
// every reader skips destroyed ones.
struct DrawnPieces {
  std::uint64_t behaviours = 0, tree = 0, activity = 0, enabled = 0;  // as of these counts
  // A world renderer with its object's transform and its creation order, which stay while it lives.
  struct Renderer {
    Behaviour* behaviour;
    const Transform* transform;
    std::uint64_t order;
  };
  std::vector<Renderer> renderers;
  std::vector<Canvas*> canvases;
  std::vector<ScrollRect*> scrollViews;
};

ENGINE_EVERY_FRAME const DrawnPieces& ListDrawn(Scene& scene, const EngineState& s) {
  if (!scene.drawn_) scene.drawn_ = std::make_shared<DrawnPieces>();
  DrawnPieces& d = *scene.drawn_;
  if (d.behaviours == scene.behavioursVersion_ && d.tree == scene.treeVersion_ &&
      d.activity == s.activityChanges && d.enabled == s.enabledWrites)
    return d;
  d.behaviours = scene.behavioursVersion_;
  d.tree = scene.treeVersion_;
  d.activity = s.activityChanges;
  d.enabled = s.enabledWrites;
  d.renderers.clear();
  d.canvases.clear();
  d.scrollViews.clear();
  constexpr std::uint32_t kWorld =
      kind::SpriteRenderer | kind::TextMesh | kind::ParticleSystem | kind::MeshRenderer;
  for (Behaviour* b : scene.behaviours_) {
    const std::uint32_t k = b->engineKind() & (kWorld | kind::Canvas | kind::ScrollRect);
    if (k == 0 || b->destroyed() || !b->isActiveAndEnabled()) continue;
    if (k & kWorld) {
      d.renderers.push_back({b, &b->transform(), BehaviourAccess::S(*b).order});
    } else if (k & kind::Canvas) {
      auto* c = static_cast<Canvas*>(b);
      if (c->gameObject()->rectTransform() && RootCanvas(*c->gameObject()) == c) d.canvases.push_back(c);
    } else {
      d.scrollViews.push_back(static_cast<ScrollRect*>(b));
    }
  }
  return d;
}

// What drawing a frame needs, kept from frame to frame so that its storage is reused: the world items
// before sorting, the frame's commands, the canvas walk, and the texts already wrapped and measured
// (by this engine's backend).
struct RenderQueue {
  // A world drawing in the draw order: a renderer (pieces.renderers) or a world canvas (worldCanvases).
  struct WorldItem {
    int sortingOrder;
    std::uint64_t order;
    std::uint32_t index;
    bool canvas;
  };
  std::vector<WorldItem> worldItems;
  std::vector<std::vector<DrawCommand>> worldCanvasCommands;  // each world canvas's, built aside
  // This build's world commands are written over the last build's (the first heldWorld of commands), and
  // go here past those: the commands are made where they are drawn from, not copied there.
  std::size_t worldPlaced = 0;
  std::vector<DrawCommand> worldOverflow;
  std::vector<DrawCommand> commands;
  // The list of the build before (BuildCommands swaps the two where it makes the list anew): the commands
  // an unchanged canvas moves on from.
  std::vector<DrawCommand> previous;
  std::vector<DrawCommand> scratch;  // a canvas's commands built aside
  // The last build's list holds heldWorld world drawings, then the commands of heldCanvases in order.
  std::size_t heldWorld = 0;
  std::vector<Canvas*> heldCanvases;
  std::vector<bool> unchanged;  // this build's screen canvases drawing as in the last
  std::vector<Canvas*> screenCanvases, worldCanvases;
  std::vector<RectTransform*> viewports;
  // A screen canvas's commands as last built, drawn again while nothing below it changed: no change was
  // counted below its root (Transform::drawnChangeAt), and the record of its looks (the public fields
  // below it, the screen's size, what lies above it) equals the one taken when they were built. They are
  // moved from each build's list into the next, so drawing them again copies nothing.
  struct KeptCanvas {
    bool built = false;
    std::uint64_t builtAt = 0;  // its root's drawnChangeAt when built
    bool listed = false;
    std::uint64_t listedAt = 0;  // likewise when its sources were listed
    std::vector<LookSource> sources;
    std::vector<SpritePtr> sprites;  // held for the list (LookSource::plainSprite)
    LookRecord looks;
    std::uint64_t usedIn = 0;          // the last build that drew it: its commands are there
    std::size_t first = 0, count = 0;  // where in that build's list
  };
  // By canvas, in the order they were first drawn (a few, so a list is quicker to search than a map).
  std::vector<std::pair<const Canvas*, KeptCanvas>> keptCanvases;
  KeptCanvas& KeptOf(const Canvas& canvas) {
    for (auto& [c, kept] : keptCanvases)
      if (c == &canvas) return kept;
    return keptCanvases.emplace_back(&canvas, KeptCanvas{}).second;
  }
  std::uint64_t builds = 0;
  // Screen clip of the sprites that hang inside a world canvas's scroll views (a fairy drawn in a list
  // row): they show only inside the view, like the row's own graphics.
  std::unordered_map<const GameObject*, Rect> spriteClips;
  std::vector<UiItem> items;
  struct WrapKey {
    std::string_view text;
    float fontPx, width;
    bool operator==(const WrapKey&) const = default;
  };
  struct WrapKeyHash {
    std::size_t operator()(const WrapKey& k) const {
      std::size_t h = std::hash<std::string_view>()(k.text);
      h ^= std::hash<float>()(k.fontPx) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
      h ^= std::hash<float>()(k.width) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
      return h;
    }
  };
  // Keys view the text held by their value.
  std::unordered_map<WrapKey, std::shared_ptr<const WrappedText>, WrapKeyHash> wraps;

  // The next world command's place, made a new command (its storage kept).
  DrawCommand& NextWorld();
  // The i-th world command of this build.
  DrawCommand& WorldAt(std::size_t i) { return i < heldWorld ? commands[i] : worldOverflow[i - heldWorld]; }

  const std::shared_ptr<const WrappedText>& Wrap(const std::string& text, float fontPx, float width) {
    if (auto it = wraps.find(WrapKey{text, fontPx, width}); it != wraps.end()) return it->second;
    if (wraps.size() > 4096) wraps.clear();
    auto w = std::make_shared<WrappedText>();
    w->source = text;
    w->lines = WrapText(text, fontPx, width);
    for (const std::string& line : w->lines)
      w->widths.push_back(MeasureLine(line, fontPx));
    const std::string_view held = w->source;
    return wraps.emplace(WrapKey{held, fontPx, width}, std::move(w)).first->second;
  }
};

ENGINE_EVERY_FRAME DrawCommand& RenderQueue::NextWorld() {
  if (worldPlaced < heldWorld) {
    DrawCommand& c = commands[worldPlaced++];
    std::destroy_at(&c);
    std::construct_at(&c);
    return c;
  }
  ++worldPlaced;
  return worldOverflow.emplace_back();
}

namespace {

// The lines of a wrapped text placed in a box; the command keeps the wrapped text alive.
ENGINE_EVERY_FRAME void TextLines(DrawCommand& cmd, const std::shared_ptr<const WrappedText>& wrapped,
                                  float lineGap, Rect box, TextAnchor anchor) {
  const std::size_t count = wrapped->lines.size();
  int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float total = count * lineGap;
  float top = row == 0 ? box.y + box.height : row == 1 ? box.y + box.height / 2 + total / 2 : box.y + total;
  cmd.lines.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    float w = wrapped->widths[i];
    float x = col == 0 ? box.x : col == 1 ? box.x + (box.width - w) / 2 : box.x + box.width - w;
    cmd.lines.push_back({wrapped->lines[i], {x, top - i * lineGap}});
  }
  cmd.linesOwner = wrapped;
}

ENGINE_EVERY_FRAME void AddSprite(RenderQueue& q, const DrawnPieces::Renderer& r, SpriteRenderer& sr,
                                  float ppu, Camera& cam) {
  if (!sr.sprite || sr.color.a <= 0) return;
  const Sprite& sp = *sr.sprite;
  const Affine2D m = r.transform->localToWorld();
  Placement pl = Decompose(m);
  Vector3 screen = cam.WorldToScreenPoint({m.tx, m.ty, m.z});  // its world position
  if (screen.z < 0) return;                                    // behind the camera
  DrawCommand& c = q.NextWorld();
  c.kind = DrawCommand::Kind::Sprite;
  c.sprite = sr.sprite;
  c.position = {screen.x, screen.y};
  Vector2 local = sr.LocalSize();
  c.size = {local.x * pl.sx * ppu, local.y * pl.sy * ppu};
  bool flipX = pl.flip != sr.flipX;
  c.flipX = flipX;
  c.flipY = sr.flipY;
  c.pivot = {flipX ? 1 - sp.pivot.x : sp.pivot.x, sr.flipY ? 1 - sp.pivot.y : sp.pivot.y};
  c.rotation = pl.angle;
  c.color = sr.color;
  c.sliced = sr.drawMode == SpriteDrawMode::Sliced && !sp.border.IsZero();
  c.borderScale = ppu / sp.pixelsPerUnit * pl.sx;
  c.hue = sr.material().hue();
  c.saturation = sr.material().saturation();
  c.sortingOrder = sr.sortingOrder;
  c.object = sr.gameObject();
}

ENGINE_EVERY_FRAME void AddQuad(RenderQueue& q, MeshRenderer& mr, float ppu, Camera& cam) {
  const auto& texture = mr.material().mainTexture;
  if (!texture || texture->width <= 0 || texture->height <= 0) return;
  Vector3 screen = cam.WorldToScreenPoint(mr.transform().position());
  if (screen.z < 0) return;  // behind the camera
  Placement pl = Decompose(mr.transform().localToWorld());
  DrawCommand& c = q.NextWorld();
  c.kind = DrawCommand::Kind::Sprite;
  c.texture = texture;
  c.position = {screen.x, screen.y};
  c.size = {pl.sx * ppu, pl.sy * ppu};
  c.flipX = pl.flip;
  c.rotation = pl.angle;
  c.hue = mr.material().hue();
  c.saturation = mr.material().saturation();
  c.sortingOrder = mr.sortingOrder;
  c.object = mr.gameObject();
}

ENGINE_EVERY_FRAME void AddTextMesh(RenderQueue& q, TextMesh& tm, float ppu, Camera& cam) {
  if (tm.text.empty() || tm.color.a <= 0) return;
  Vector3 screen = cam.WorldToScreenPoint(tm.transform().position());
  if (screen.z < 0) return;  // behind the camera
  Placement pl = Decompose(tm.transform().localToWorld());
  float fontPx = tm.EmWorldSize() * pl.sy * ppu;
  if (fontPx <= 0) return;
  const auto& wrapped = q.Wrap(tm.text, fontPx, 0);
  float gap = LineHeightOf(fontPx) * tm.lineSpacing;
  float width = 0;
  for (float w : wrapped->widths)
    width = std::max(width, w);
  float height = gap * wrapped->lines.size();
  int col = static_cast<int>(tm.anchor) % 3, row = static_cast<int>(tm.anchor) / 3;
  Rect box{screen.x - width * (col / 2.f), screen.y - height * (1 - row / 2.f), width, height};
  TextAnchor align = tm.alignment == TextMesh::Alignment::Left     ? TextAnchor::UpperLeft
                     : tm.alignment == TextMesh::Alignment::Center ? TextAnchor::UpperCenter
                                                                   : TextAnchor::UpperRight;
  DrawCommand& c = q.NextWorld();
  c.kind = DrawCommand::Kind::Text;
  c.sourceText = &tm.text;
  c.fontSize = fontPx;
  c.color = tm.color;
  c.position = {screen.x, screen.y};
  c.sortingOrder = tm.sortingOrder;
  c.object = tm.gameObject();
  TextLines(c, wrapped, gap, box, align);
}

ENGINE_EVERY_FRAME void AddParticles(RenderQueue& q, ParticleSystem& ps, float ppu, Camera& cam) {
  for (auto& p : ps.particles()) {
    Vector3 screen = cam.WorldToScreenPoint(Vector3(p.position));
    DrawCommand& c = q.NextWorld();
    c.kind = ps.sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect;
    c.sprite = ps.sprite;
    c.position = {screen.x, screen.y};
    c.size = {p.size * ppu, p.size * ppu};
    c.color = p.color;
    c.sortingOrder = ps.sortingOrder;
    c.object = ps.gameObject();
  }
}

// A UI graphic as a command in screen pixels.
// How a canvas' space maps to the screen.
struct CanvasSpace {
  bool screen;
  float scale;  // screen pixels per unit of the space
  Camera* cam;
  Vector2 ToScreen(Vector2 p) const {
    if (screen || !cam) return p * scale;
    Vector3 s = cam->WorldToScreenPoint(Vector3(p));
    return {s.x, s.y};
  }
};

ENGINE_EVERY_FRAME bool UiCommand(Graphic& g, const UiItem& item, const CanvasSpace& space, DrawCommand& c) {
  RectTransform* rt = g.rectTransform();
  if (!rt) return false;
  GameObject& obj = *g.gameObject();
  float scale = space.scale;
  const Affine2D& m = item.world;
  Placement pl = Decompose(m);
  Rect r = item.rect;
  c.position = space.ToScreen({m.tx, m.ty});
  c.size = {r.width * pl.sx * scale, r.height * pl.sy * scale};
  c.pivot = {pl.flip ? 1 - rt->pivot.x : rt->pivot.x, rt->pivot.y};
  c.flipX = pl.flip;
  c.rotation = pl.angle;
  c.color = TintOf(g);
  c.object = &obj;
  if (item.hasClip) {
    Vector2 a = space.ToScreen(item.clip.min()), b = space.ToScreen(item.clip.max());
    c.clip = true;
    c.clipRect = {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  return c.size.x > 0 && c.size.y > 0;
}

// The caret of a focused field: a thin bar in the text's colour after the end of its last line (where
// typing goes), as tall as a line. A command of its own, so that its blink changes only its own box.
DrawCommand Caret(const DrawCommand& text, float lastLineWidth, float lineGap, const GameObject& field) {
  const DrawCommand::Line& last = text.lines.back();
  DrawCommand c;
  c.kind = DrawCommand::Kind::Rect;
  c.size = {std::max(2.f, std::round(text.fontSize / 14)), std::round(lineGap * 0.9f)};
  c.pivot = {0, 1};
  c.position = {std::round(last.topLeft.x + lastLineWidth + 1), std::round(last.topLeft.y - lineGap * 0.05f)};
  c.color = text.color;
  c.clip = text.clip;
  c.clipRect = text.clipRect;
  c.sortingOrder = text.sortingOrder;
  c.object = &field;
  return c;
}

ENGINE_EVERY_FRAME void AddCanvas(RenderQueue& q, Canvas& canvas, std::vector<DrawCommand>& out,
                                  int sortingOrder) {
  EngineState* s = CurrentState();
  const InputField* focused = s && s->focused && !s->focused->destroyed() ? s->focused : nullptr;
  std::vector<UiItem>& items = q.items;
  items.clear();
  WalkCanvas(canvas, q.viewports, items);
  CanvasSpace space{canvas.renderMode == RenderMode::ScreenSpaceOverlay, SpaceScale(*canvas.gameObject()),
                    Camera::main()};
  for (const UiItem& item : items) {
    // A sprite in the world canvas: drawn with the world, clipped here.
    if (!space.screen && item.hasClip && !item.object->rectTransform() &&
        FindKind<SpriteRenderer>(*item.object, kind::SpriteRenderer)) {
      Vector2 a = space.ToScreen(item.clip.min()), b = space.ToScreen(item.clip.max());
      q.spriteClips[item.object] = {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    for (auto& comp : item.object->components()) {
      auto* g = As<Graphic>(comp.get(), kind::Graphic);
      if (!g || g->destroyed() || !g->enabled || g->color.a <= 0) continue;
      DrawCommand c;
      if (!UiCommand(*g, item, space, c)) continue;
      c.sortingOrder = sortingOrder;
      if (auto* img = As<Image>(g, kind::Image)) {
        c.kind = img->sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect;
        c.sprite = img->sprite;
        c.sliced = img->type == Image::Type::Sliced && img->sprite && !img->sprite->border.IsZero();
        // Borders keep their size in the canvas' pixels, also on a canvas scaled into the world.
        c.borderScale = space.screen ? space.scale : space.scale * Decompose(item.world).sx;
        c.filled = img->type == Image::Type::Filled;
        c.fillAmount = Mathf::Clamp01(img->fillAmount);
        c.fillMethod = img->fillMethod;
        c.fillOrigin = img->fillOrigin;
        if (c.filled && c.fillAmount <= 0) continue;
        if (img->preserveAspect && img->sprite && img->sprite->height > 0 && c.size.y > 0) {
          float aspect = static_cast<float>(img->sprite->width) / img->sprite->height;
          if (c.size.x / c.size.y > aspect)
            c.size.x = c.size.y * aspect;
          else
            c.size.y = c.size.x / aspect;
        }
        out.push_back(std::move(c));
      } else if (auto* raw = As<RawImage>(g, kind::RawImage)) {
        c.kind = raw->texture ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect;
        c.texture = raw->texture;
        out.push_back(std::move(c));
      } else if (auto* t = As<Text>(g, kind::Text)) {
        const InputField* typing = focused && focused->textComponent == t ? focused : nullptr;
        const InputField* editing = typing && typing->caretVisible() ? typing : nullptr;
        if (t->text.empty() && !typing) continue;
        Placement pl = Decompose(item.world);
        float fontPx = t->fontSize * pl.sy * space.scale;
        float boxW = c.size.x;
        const auto& wrapped = q.Wrap(t->text, fontPx, t->wrap ? boxW : 0);
        // The text box in screen pixels (rotation is not applied to text).
        Rect box{c.position.x - c.size.x * c.pivot.x, c.position.y - c.size.y * c.pivot.y, c.size.x,
                 c.size.y};
        c.kind = DrawCommand::Kind::Text;
        c.sourceText = &t->text;
        c.fontSize = fontPx;
        c.rotation = 0;
        const float gap = LineHeightOf(fontPx) * t->lineSpacing;
        TextLines(c, wrapped, gap, box, t->alignment);
        DrawCommand caret;
        if (typing) {
          // Where typing goes, also while the caret blinks off: the input method's window follows it.
          caret = Caret(c, wrapped->widths.back(), gap, *typing->gameObject());
          s->caretOf = typing;
          s->caret = {caret.position.x, caret.position.y - caret.size.y, caret.size.x, caret.size.y};
        }
        if (!t->text.empty()) out.push_back(std::move(c));
        if (editing) out.push_back(std::move(caret));
      }
    }
  }
}

}  // namespace

float Text::preferredWidth() const {
  float w = 0;
  for (auto& l : WrapText(text, static_cast<float>(fontSize), 0))
    w = std::max(w, MeasureLine(l, static_cast<float>(fontSize)));
  return w;
}

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  float width = rt && wrap ? rt->rect().width : 0;
  auto lines = WrapText(text, static_cast<float>(fontSize), width);
  return lines.size() * LineHeightOf(static_cast<float>(fontSize)) * lineSpacing;
}

ENGINE_EVERY_FRAME Color Selectable::StateTint() const {
  if (!interactable) return disabledTint;
  if (pressed_) return pressedTint;
  return Color::white();
}

ENGINE_EVERY_FRAME Vector2 SpriteRenderer::LocalSize() const {
  if (!sprite) return {};
  if (drawMode == SpriteDrawMode::Sliced) return size;
  return sprite->worldSize();
}

Rect SpriteRenderer::LocalBounds() const {
  Vector2 s = LocalSize();
  Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

namespace {

std::vector<DrawCommand> Kept(const std::vector<DrawCommand>& commands) {
  std::vector<DrawCommand> out(commands);
  for (DrawCommand& c : out)
    KeepCommand(c);
  return out;
}

// True when a screen canvas draws what it drew in the last build (its commands are in that build's list,
// q.commands as the build begins): no change counted below its root since, and the record of its looks
// unchanged. Takes the record for the next build either way. With the still-frame check on, the commands
// are also built afresh and compared, and a difference is reported, naming the object (the canvas is then
// built again).
ENGINE_EVERY_FRAME bool CanvasUnchanged(EngineState& s, RenderQueue& q, Canvas& canvas) {
  RenderQueue::KeptCanvas& kept = q.KeptOf(canvas);
  const Transform& root = canvas.transform();
  const std::uint64_t stamp = root.drawnChangeAt();
  if (!kept.listed || kept.listedAt != stamp) {
    kept.sources.clear();
    kept.sprites.clear();
    ListLookSources(kept.sources, kept.sprites, root);
    kept.listed = true;
    kept.listedAt = stamp;
    kept.looks.Forget();  // the record holds no pointers: a new list is a new record
  }
  LookRecord& r = kept.looks;
  r.Begin();
  // What lies above the root places it (WalkCanvas).
  const Transform* above = root.parent();
  const Rect aboveRect = above && (above->engineKind() & kind::RectTransform)
                             ? static_cast<const RectTransform*>(above)->rect()
                             : Rect{};
  r.Add(s.render->ScreenSize(), above ? above->localToWorld() : Affine2D{}, aboveRect);
  AddLooks(r, kept.sources, s);
  const bool same = r.End();
  if (!same || !kept.built || kept.builtAt != stamp || kept.usedIn + 1 != q.builds ||
      kept.first + kept.count > q.commands.size())
    return false;
  if (s.stillFrameCheck) {
    q.scratch.clear();
    AddCanvas(q, canvas, q.scratch, canvas.sortingOrder);
    const auto from = q.commands.begin() + static_cast<std::ptrdiff_t>(kept.first);
    const std::vector<DrawCommand> held(from, from + static_cast<std::ptrdiff_t>(kept.count));
    if (std::string diff = StillFrameDifference(Kept(held), Kept(q.scratch)); !diff.empty()) {
      s.stillFrameCheck("frame " + std::to_string(s.frame) + " drew canvas \"" + canvas.gameObject()->name +
                        "\" as before though it differs: " + diff);
      return false;
    }
  }
  return true;
}

// The frame's commands in drawing order, into q.commands: the world's, sorted, then each screen canvas's.
// Where only world drawings changed, the last build's list is kept and only they are written over; else the
// list is made anew, the unchanged canvases' commands moved on from the last one.
ENGINE_EVERY_FRAME void BuildCommands(EngineState& s, RenderQueue& q, Camera* cam) {
  ++q.builds;
  const DrawnPieces& pieces = ListDrawn(*s.active, s);
  q.screenCanvases.clear();
  q.worldCanvases.clear();
  for (Canvas* c : pieces.canvases) {
    if (!c->destroyed())
      (c->renderMode == RenderMode::ScreenSpaceOverlay ? q.screenCanvases : q.worldCanvases).push_back(c);
  }
  // By order, then as listed: an insertion sort, for there are a few of them.
  for (std::vector<Canvas*>* list : {&q.screenCanvases, &q.worldCanvases}) {
    for (std::size_t i = 1; i < list->size(); ++i)
      for (std::size_t j = i; j > 0 && (*list)[j]->sortingOrder < (*list)[j - 1]->sortingOrder; --j)
        std::swap((*list)[j], (*list)[j - 1]);
  }
  q.viewports.clear();
  for (ScrollRect* sr : pieces.scrollViews) {
    if (sr->destroyed()) continue;
    if (RectTransform* v = sr->viewport ? sr->viewport : sr->gameObject()->rectTransform())
      q.viewports.push_back(v);
  }
  q.worldPlaced = 0;
  q.worldOverflow.clear();
  if (cam) {
    // The world canvases first: they find the clips of the sprites that hang in their scroll views.
    q.spriteClips.clear();
    if (q.worldCanvasCommands.size() < q.worldCanvases.size())
      q.worldCanvasCommands.resize(q.worldCanvases.size());
    for (std::size_t i = 0; i < q.worldCanvases.size(); ++i) {
      q.worldCanvasCommands[i].clear();
      AddCanvas(q, *q.worldCanvases[i], q.worldCanvasCommands[i], q.worldCanvases[i]->sortingOrder);
    }
    // The draw order: sorting order, then creation.
    q.worldItems.clear();
    for (std::uint32_t i = 0; i < pieces.renderers.size(); ++i) {
      const DrawnPieces::Renderer& r = pieces.renderers[i];
      Behaviour* b = r.behaviour;
      if (b->destroyed()) continue;
      const std::uint32_t k = b->engineKind();
      const int order = k & kind::SpriteRenderer   ? static_cast<SpriteRenderer*>(b)->sortingOrder.value()
                        : k & kind::TextMesh       ? static_cast<TextMesh*>(b)->sortingOrder
                        : k & kind::ParticleSystem ? static_cast<ParticleSystem*>(b)->sortingOrder
                                                   : static_cast<MeshRenderer*>(b)->sortingOrder;
      q.worldItems.push_back({order, r.order, i, false});
    }
    for (std::uint32_t i = 0; i < q.worldCanvases.size(); ++i) {
      Canvas& c = *q.worldCanvases[i];
      q.worldItems.push_back({c.sortingOrder, BehaviourAccess::S(c).order, i, true});
    }
    auto before = [](const RenderQueue::WorldItem& a, const RenderQueue::WorldItem& b) {
      return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.order < b.order;
    };
    std::vector<RenderQueue::WorldItem>& items = q.worldItems;
    if (items.size() > 32) {
      std::sort(items.begin(), items.end(), before);
    } else {  // the few drawings of most scenes, without leaving the frame's code
      for (std::size_t i = 1; i < items.size(); ++i)
        for (std::size_t j = i; j > 0 && before(items[j], items[j - 1]); --j)
          std::swap(items[j], items[j - 1]);
    }
    const float ppu = 1 / cam->WorldUnitsPerPixel();
    for (const RenderQueue::WorldItem& item : items) {
      if (item.canvas) {
        for (DrawCommand& command : q.worldCanvasCommands[item.index])
          q.NextWorld() = std::move(command);
        continue;
      }
      const DrawnPieces::Renderer& r = pieces.renderers[item.index];
      Behaviour* b = r.behaviour;
      const std::size_t first = q.worldPlaced;
      if (auto* sr = As<SpriteRenderer>(b, kind::SpriteRenderer))
        AddSprite(q, r, *sr, ppu, *cam);
      else if (auto* tm = As<TextMesh>(b, kind::TextMesh))
        AddTextMesh(q, *tm, ppu, *cam);
      else if (auto* ps = As<ParticleSystem>(b, kind::ParticleSystem))
        AddParticles(q, *ps, ppu, *cam);
      else if (auto* mr = As<MeshRenderer>(b, kind::MeshRenderer))
        AddQuad(q, *mr, ppu, *cam);
      if (q.spriteClips.empty()) continue;
      for (std::size_t i = first; i < q.worldPlaced; ++i) {
        DrawCommand& c = q.WorldAt(i);
        if (auto it = q.spriteClips.find(c.object); it != q.spriteClips.end()) {
          c.clip = true;
          c.clipRect = it->second;
        }
      }
    }
  }
  const std::size_t worldCount = q.worldPlaced;
  q.unchanged.clear();
  bool inPlace = q.heldWorld == worldCount && q.heldCanvases == q.screenCanvases;
  for (Canvas* c : q.screenCanvases) {
    q.unchanged.push_back(CanvasUnchanged(s, q, *c));
    inPlace = inPlace && q.unchanged.back();
  }
  std::vector<DrawCommand>& commands = q.commands;
  if (!inPlace) {
    // The last build's list becomes the previous one, and the one before it (moved from) is cleared. This
    // build's world commands lie at its front and in the overflow.
    std::swap(q.commands, q.previous);
    commands.clear();
    commands.reserve(worldCount);
    const auto written = q.previous.begin() + static_cast<std::ptrdiff_t>(std::min(worldCount, q.heldWorld));
    commands.insert(commands.end(), std::make_move_iterator(q.previous.begin()),
                    std::make_move_iterator(written));
    commands.insert(commands.end(), std::make_move_iterator(q.worldOverflow.begin()),
                    std::make_move_iterator(q.worldOverflow.end()));
    q.worldOverflow.clear();
  }
  for (std::size_t i = 0; i < q.screenCanvases.size(); ++i) {
    Canvas& canvas = *q.screenCanvases[i];
    RenderQueue::KeptCanvas& kept = q.KeptOf(canvas);
    kept.usedIn = q.builds;
    if (q.unchanged[i]) ++s.canvasesReused;
    if (inPlace) continue;  // where it was
    const std::size_t first = commands.size();
    if (q.unchanged[i]) {
      const auto from = q.previous.begin() + static_cast<std::ptrdiff_t>(kept.first);
      commands.insert(commands.end(), std::make_move_iterator(from),
                      std::make_move_iterator(from + static_cast<std::ptrdiff_t>(kept.count)));
    } else {
      AddCanvas(q, canvas, commands, canvas.sortingOrder);
      kept.built = true;
      kept.builtAt = canvas.transform().drawnChangeAt();
    }
    kept.first = first;
    kept.count = commands.size() - first;
  }
  q.heldWorld = worldCount;
  q.heldCanvases = q.screenCanvases;
  // Canvases no longer drawn are forgotten: their objects may be gone.
  for (std::size_t i = 0; i < q.keptCanvases.size();) {
    if (q.keptCanvases[i].second.usedIn == q.builds)
      ++i;
    else
      q.keptCanvases.erase(q.keptCanvases.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace

// A frame whose looks equal the last frame drawn (still_frames.h) is left out while the backend still shows
// that frame, unless a wait sequence waits for its end (a capture reads the finished frame: it is drawn).
ENGINE_EVERY_FRAME bool RenderFrame(EngineState& s) {
  if (!s.renderQueue) s.renderQueue = std::make_shared<RenderQueue>();
  if (!s.stillFrames) s.stillFrames = std::make_shared<StillFrames>();
  RenderQueue& q = *s.renderQueue;
  StillFrames& still = *s.stillFrames;
  Camera* cam = Camera::main();
  const bool same = LooksAsLastDrawn(s);
  if (same && s.render->ShowsLastFrame() && !EndOfFrameWaiting(s)) {
    if (s.stillFrameCheck) {
      BuildCommands(s, q, cam);
      if (std::string diff = StillFrameDifference(still.drawn, Kept(q.commands)); !diff.empty()) {
        s.stillFrameCheck("frame " + std::to_string(s.frame) + " left out though it differs: " + diff);
        still.Forget();  // reported once: the next frame is drawn
      }
    }
    return false;
  }
  s.render->BeginFrame(cam ? cam->backgroundColor : Color::black());
  BuildCommands(s, q, cam);
  s.render->Draw(q.commands);
  if (s.stillFrameCheck) still.drawn = Kept(q.commands);
  return true;
}

void KeepCommand(DrawCommand& c) {
  OwnLines(c);
  if (c.object != nullptr) c.objectName = c.object->name;
  if (c.sourceText != nullptr) c.text = *c.sourceText;
  c.object = nullptr;
  c.sourceText = nullptr;
}

void OwnLines(DrawCommand& c) {
  if (c.lines.empty() || c.linesOwner) return;
  auto owned = std::make_shared<std::vector<std::string>>();
  owned->reserve(c.lines.size());
  for (const auto& line : c.lines)
    owned->emplace_back(line.text);
  for (std::size_t i = 0; i < c.lines.size(); ++i)
    c.lines[i].text = (*owned)[i];
  c.linesOwner = std::move(owned);
}

// ---- null backends

void NullRenderBackend::BeginFrame(Color) {
  last_.clear();
}

void NullRenderBackend::Draw(const std::vector<DrawCommand>& commands) {
  const std::size_t first = last_.size();
  last_.insert(last_.end(), commands.begin(), commands.end());
  for (std::size_t i = first; i < last_.size(); ++i)
    KeepCommand(last_[i]);
}

float NullRenderBackend::MeasureText(const std::string& utf8, float fontSize) {
  return CodePointCount(utf8) * fontSize;
}

RgbImage NullRenderBackend::CaptureFrame() {
  ++captures_;
  RgbImage img;
  img.width = static_cast<int>(size_.x);
  img.height = static_cast<int>(size_.y);
  img.pixels.assign(static_cast<size_t>(img.width) * img.height * 3, 0);
  return img;
}

void NullAudioBackend::PlayOneShot(const AudioClip& clip, float) {
  played_.push_back(clip.name);
}

}  // namespace engine
