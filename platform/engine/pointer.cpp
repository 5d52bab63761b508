/*
 * Turns the frame's pointer and wheel events into hook calls on behaviours, and lays out canvases
 * for hit testing. DispatchPointers hands each event to a handler; a press looks for the topmost
 * graphic first and for a world collider only if there is none. The objects that take the press
 * are kept in the pointer's state, and later moves and the release go to them wherever the pointer
 * is by then. Hit testing walks each root canvas parent first and reads the result backwards, so
 * what comes later in the tree wins. The state holds plain pointers, which ForgetObject must clear
 * before an object is freed.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine/behaviour.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/event_system.h"
#include "platform/engine/frame_code.h"
#include "platform/engine/game_object.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input_field.h"
#include "platform/engine/physics.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/sprite_renderer.h"

namespace engine {

namespace {
constexpr float kDragThreshold = 10;  // screen pixels before a press becomes a drag
constexpr float kWheelStep = 160;     // canvas pixels a list moves for one notch of the mouse wheel

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// All four corners are mapped, since under a rotation two opposite corners do not give the full
// bounds.
Rect BoundsOf(const Affine2D& m, Rect r) {
  Vector3 c[4] = {m.Apply({r.x, r.y, 0}), m.Apply({r.x, r.y + r.height, 0}),
                  m.Apply({r.x + r.width, r.y + r.height, 0}), m.Apply({r.x + r.width, r.y, 0})};
  return BoundsOfCorners(c);
}

// Depth first, working out each object's map and rectangle from its parent's.
ENGINE_EVERY_FRAME void Walk(GameObject* g, const Affine2D& parentWorld, Rect parentRect, bool hasClip,
                             Rect clip, const std::vector<RectTransform*>& viewports,
                             std::vector<UiItem>& out) {
  // Returning here leaves out the whole subtree, not just this object.
  if (!g->activeSelf() || g->destroyed()) return;
  RectTransform* rt = g->rectTransform();
  Affine2D world;
  Rect rect;
  if (rt) {
    world = parentWorld * rt->MatrixAt(rt->LocalPositionWithin(parentRect));
    rect = rt->RectWithin(parentRect);
  } else {
    // Without a RectTransform, rect stays empty, and the children are laid out within that empty
    // rectangle.
    world = parentWorld * g->transform().localMatrix();
  }
  out.push_back({g, hasClip, clip, world, rect});
  // The viewport was added above with the outer clip, so it is not cut by itself; only its
  // descendants are. A view inside another view gets the overlap of both. The clip is passed by
  // value, so siblings of the viewport are not affected.
  if (rt && std::find(viewports.begin(), viewports.end(), rt) != viewports.end()) {
    Rect r = BoundsOf(world, rect);
    clip = hasClip ? Intersect(clip, r) : r;
    hasClip = true;
  }
  for (Transform* c : ChildList(g->transform()))
    Walk(c->gameObject(), world, rect, hasClip, clip, viewports, out);
}

// Reads the press position and target from the pointer's state, so that state must be up to date
// before the call. Without a main camera, worldPosition keeps its default.
PointerEventData MakeData(const PointerState& p, int id, Vector2 position, Vector2 delta) {
  PointerEventData e;
  e.pointerId = id;
  e.position = position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.dragging = p.dragging;
  e.pressed = p.pressTarget;
  if (Camera* cam = Camera::main()) {
    Vector3 w = cam->ScreenToWorldPoint({position.x, position.y, 0});
    e.worldPosition = {w.x, w.y, 0};
  }
  return e;
}

using Hook = void (Behaviour::*)(PointerEventData&);

// Calls a pointer hook on every live behaviour of g; true when at least one of them handles it.
bool Send(EngineState& s, GameObject* g, Hook hook, PointerEventData& e) {
  if (!g || g->destroyed()) return false;
  bool any = false;
  auto list = g->GetComponents<Behaviour>();
  for (Behaviour* b : list) {
    // Checked at each step rather than once, because a hook called earlier in this loop may have
    // destroyed or disabled a later behaviour.
    if (b->destroyed() || !b->isActiveAndEnabled()) continue;
    // A hook counts as handling the event unless it sets this flag to false while it runs. It is
    // set again for each behaviour, so one refusal does not carry over to the next.
    s.handled = true;
    Guard(b->name(), [&] { (b->*hook)(e); });
    if (s.handled) any = true;
  }
  s.handled = true;
  return any;
}

// The first object from g upward whose behaviours handle the hook (the hook runs on the way).
GameObject* Bubble(EngineState& s, GameObject* g, Hook hook, PointerEventData& e) {
  for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
    if (Send(s, t->gameObject(), hook, e)) return t->gameObject();
  return nullptr;
}

// The 2D hit shape for a world press: nearest the camera, then drawn on top, then newest.
GameObject* WorldHit(Vector2 screen) {
  EngineState* s = CurrentState();
  Collider2D* best = nullptr;
  float bestZ = 0;
  int bestOrder = 0;
  for (Behaviour* b : s->active->behaviours()) {
    auto* c = As<Collider2D>(b, kind::Collider2D);
    if (!c || c->destroyed() || !c->isActiveAndEnabled()) continue;
    // The point is converted per collider: one in a screen canvas is tested in canvas units, the
    // others in world units.
    if (!c->OverlapPoint(ScreenToSpace(*c->gameObject(), screen))) continue;
    float z = c->transform().position().z;
    auto* sr = FindKind<SpriteRenderer>(*c->gameObject(), kind::SpriteRenderer);
    int order = sr ? sr->sortingOrder : 0;
    // With z equal, >= lets a later collider replace an earlier one of the same order. An object
    // without a SpriteRenderer counts as order 0.
    if (!best || z < bestZ || (z == bestZ && order >= bestOrder)) {
      best = c;
      bestZ = z;
      bestOrder = order;
    }
  }
  return best ? best->gameObject() : nullptr;
}

// Drops what an earlier press left in this pointer's state, then finds the new targets. The event
// is built before pressTarget is known, so its pressed field is null in both hooks sent to the UI.
void OnDown(EngineState& s, int id, Vector2 pos) {
  PointerState& p = s.pointers[id];
  p.pressTarget = p.dragTarget = p.clickTarget = nullptr;
  p.dragging = false;
  GameObject* ui = EventSystem::RaycastTop(pos);
  if (s.focused) {
    InputField* f = s.focused;
    // A press on the focused field or on one of its descendants keeps the focus; a press
    // elsewhere, even on nothing, ends it.
    bool onIt = ui && ui->transform().IsChildOf(f->transform());
    if (!onIt) Guard(f->name(), [&] { f->DeactivateInputField(); });
  }
  PointerEventData e = MakeData(p, id, pos, {});
  if (ui) {
    // The three targets can differ. For a label in a button in a list, clickTarget is the label,
    // while pressTarget may be the button and dragTarget the list, each being the nearest object
    // upward that handles its hook.
    p.clickTarget = ui;
    p.pressTarget = Bubble(s, ui, &Behaviour::OnPointerDown, e);
    p.dragTarget = Bubble(s, ui, &Behaviour::OnInitializePotentialDrag, e);
    // A graphic under the pointer blocks the world behind it even when no behaviour handled the
    // press.
    return;
  }
  if (id != 0) return;  // hit shapes follow the first pointer only
  if (GameObject* g = WorldHit(pos)) {
    // A world object takes the press whether or not it handles the hook. It gets no dragTarget, so
    // OnMove sends it nothing; it follows the pointer through OnPointerDrag.
    p.pressTarget = g;
    Send(s, g, &Behaviour::OnPointerDown, e);
  }
}

void OnMove(EngineState& s, int id, Vector2 pos) {
  PointerState& p = s.pointers[id];
  // Measured from the last event and stored before the early returns, so movement below the
  // threshold is not saved up. Two moves of 6 pixels in one direction start a drag on the second,
  // at 12 from the press, with a delta of 6.
  Vector2 delta = pos - p.lastEventPosition;
  p.lastEventPosition = pos;
  if (!p.dragTarget || p.dragTarget->destroyed()) return;
  if (!p.dragging) {
    if (Vector2::Distance(pos, p.pressPosition) < kDragThreshold) return;
    p.dragging = true;
    PointerEventData e = MakeData(p, id, pos, delta);
    Send(s, p.dragTarget, &Behaviour::OnBeginDrag, e);
  }
  // Built afresh because hooks take the event by reference and OnBeginDrag may have changed it.
  // The move that starts a drag sends both hooks.
  PointerEventData e = MakeData(p, id, pos, delta);
  Send(s, p.dragTarget, &Behaviour::OnDrag, e);
}

void OnUp(EngineState& s, int id, Vector2 pos) {
  PointerState& p = s.pointers[id];
  Vector2 delta = pos - p.lastEventPosition;
  p.lastEventPosition = pos;
  PointerEventData e = MakeData(p, id, pos, delta);
  // OnEndDrag comes before OnPointerUp, and the targets are cleared only after both. The event
  // still says dragging in OnPointerUp, so the receiver can tell a drag's end from a tap.
  if (p.dragging && p.dragTarget) Send(s, p.dragTarget, &Behaviour::OnEndDrag, e);
  if (p.pressTarget) Send(s, p.pressTarget, &Behaviour::OnPointerUp, e);
  p.pressTarget = p.dragTarget = p.clickTarget = nullptr;
  p.dragging = false;
}
// The mouse wheel scrolls the scroll view under the pointer as a finger's drag would: the drag begins,
// moves and ends at once, so the view's own drag rules (flags, stopping, snapping) hold, and a row pressed
// meanwhile has moved, so its release is no tap. A view that a finger is dragging is left to the finger.
void OnWheel(EngineState& s, Vector2 pos, Vector2 notches) {
  ScrollRect* view = nullptr;
  GameObject* under = EventSystem::RaycastTop(pos);
  // The nearest enabled scroll view upward takes the wheel; a disabled one is passed over in
  // favour of one further out.
  for (Transform* t = under ? &under->transform() : nullptr; t && !view; t = t->parent()) {
    auto* sr = FindKind<ScrollRect>(*t->gameObject(), kind::ScrollRect);
    if (sr && !sr->destroyed() && sr->isActiveAndEnabled()) view = sr;
  }
  if (!view || !view->content || view->isDragging()) return;
  // From the content's units to screen pixels.
  const Vector3 ps = view->content->parent() ? view->content->parent()->lossyScale() : Vector3::one();
  const float perUnit = SpaceScale(*view->gameObject());
  // One notch of y = 1 with a parent scale of 1 and 2 pixels per unit gives -1 * 160 * 1 * 2 =
  // -320 pixels. The absolute value keeps a mirrored parent from reversing the scrolling.
  const Vector2 finger{-notches.x * kWheelStep * std::fabs(ps.x) * perUnit,
                       -notches.y * kWheelStep * std::fabs(ps.y) * perUnit};
  if (finger == Vector2{}) return;
  // Filled in by hand, since the wheel has no pointer state for MakeData to read. The same event
  // serves all three hooks, so a change made by one is seen by the next.
  PointerEventData e;
  e.pointerId = -1;
  e.pressPosition = pos;
  e.position = pos + finger;
  e.delta = finger;
  e.dragging = true;
  if (Camera* cam = Camera::main()) {
    Vector3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    e.worldPosition = {w.x, w.y, 0};
  }
  GameObject* g = view->gameObject();
  Send(s, g, &Behaviour::OnBeginDrag, e);
  Send(s, g, &Behaviour::OnDrag, e);
  Send(s, g, &Behaviour::OnEndDrag, e);
}
}  // namespace

// Goes on to the top of the tree instead of stopping at the first canvas, so the outermost one
// wins. An object that is itself a canvas is included in the search.
ENGINE_EVERY_FRAME Canvas* RootCanvas(const GameObject& g) {
  Canvas* found = nullptr;
  for (const Transform* t = &g.transform(); t; t = t->parent())
    if (auto* c = FindKind<Canvas>(*t->gameObject(), kind::Canvas)) found = c;
  return found;
}

// An object with a plain transform counts as being in the world even below a screen canvas.
bool InScreenCanvas(const GameObject& g) {
  if (!g.rectTransform()) return false;
  Canvas* c = RootCanvas(g);
  return c && c->renderMode == RenderMode::ScreenSpaceOverlay;
}

// Keep this the reverse of SpaceToScreen, with the same choice between canvas and camera. Without
// a main camera both return the point unchanged.
Vector2 ScreenToSpace(const GameObject& g, Vector2 screen) {
  if (InScreenCanvas(g)) return RootCanvas(g)->ScreenToCanvas(screen);
  Camera* cam = Camera::main();
  if (!cam) return screen;
  Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

Vector2 SpaceToScreen(const GameObject& g, Vector2 p) {
  if (InScreenCanvas(g)) return RootCanvas(g)->CanvasToScreen(p);
  Camera* cam = Camera::main();
  if (!cam) return p;
  Vector3 s = cam->WorldToScreenPoint(Vector3(p));
  return {s.x, s.y};
}

// Screen pixels per unit of the object's space: a camera with 0.01 world units per pixel gives
// 100. Without a camera it is 1, in line with the unchanged points above.
ENGINE_EVERY_FRAME float SpaceScale(const GameObject& g) {
  if (InScreenCanvas(g)) return RootCanvas(g)->scaleFactor();
  Camera* cam = Camera::main();
  return cam ? 1 / cam->WorldUnitsPerPixel() : 1;
}

void RootCanvases(std::vector<Canvas*>& screen, std::vector<Canvas*>& world) {
  EngineState* s = CurrentState();
  for (Behaviour* b : s->active->behaviours()) {
    auto* c = As<Canvas>(b, kind::Canvas);
    if (!c || c->destroyed() || !c->isActiveAndEnabled() || !c->gameObject()->rectTransform()) continue;
    // A nested canvas is left out because the walk from its root reaches it; listing it too would
    // visit its objects twice.
    if (RootCanvas(*c->gameObject()) != c) continue;
    (c->renderMode == RenderMode::ScreenSpaceOverlay ? screen : world).push_back(c);
  }
  // Ascending, so the last canvas is the top one; RaycastAll reads both lists from the end. Equal
  // orders keep the order of the behaviour list.
  auto order = [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; };
  std::stable_sort(screen.begin(), screen.end(), order);
  std::stable_sort(world.begin(), world.end(), order);
}

// Collects the clipping rectangles of all enabled scroll views, then walks. A view without a
// viewport of its own clips to its own rectangle.
void WalkCanvas(Canvas& canvas, std::vector<UiItem>& out) {
  EngineState* s = CurrentState();
  std::vector<RectTransform*> viewports;
  for (Behaviour* b : s->active->behaviours())
    if (auto* sr = As<ScrollRect>(b, kind::ScrollRect); sr && !sr->destroyed() && sr->isActiveAndEnabled())
      if (RectTransform* v = sr->viewport ? sr->viewport : sr->gameObject()->rectTransform())
        viewports.push_back(v);
  WalkCanvas(canvas, viewports, out);
}

ENGINE_EVERY_FRAME void WalkCanvas(Canvas& canvas, const std::vector<RectTransform*>& viewports,
                                   std::vector<UiItem>& out) {
  Transform& root = canvas.transform();
  // A root canvas may still have a parent that is no canvas, so the walk starts from that parent's
  // map, and from its rectangle if it has one.
  Affine2D above = root.parent() ? root.parent()->localToWorld() : Affine2D{};
  Rect aboveRect;
  if (root.parent() && (root.parent()->engineKind() & kind::RectTransform))
    aboveRect = static_cast<RectTransform*>(root.parent())->rect();
  Walk(canvas.gameObject(), above, aboveRect, false, {}, viewports, out);
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<GameObject*> hits;
  if (!CurrentState()) return hits;
  std::vector<Canvas*> screen, world;
  RootCanvases(screen, world);
  // Every screen canvas comes before every world canvas, whatever their sorting orders, as orders
  // are compared only within a group.
  std::vector<Canvas*> topFirst(screen.rbegin(), screen.rend());
  topFirst.insert(topFirst.end(), world.rbegin(), world.rend());
  std::vector<UiItem> items;
  for (Canvas* c : topFirst) {
    if (!c->gameObject()->activeInHierarchy()) continue;
    items.clear();
    WalkCanvas(*c, items);
    Vector2 p = ScreenToSpace(*c->gameObject(), screenPoint);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      auto* g = it->object->GetComponent<Graphic>();
      if (!g || !g->raycastTarget || !g->enabled || g->destroyed()) continue;
      if (it->hasClip && !it->clip.Contains(p)) continue;
      if (!it->object->rectTransform()) continue;
      // The point is taken into the object's own space, so a rotated graphic is hit by its true
      // rectangle and not by its bounds. The clip above is compared in canvas space, where it was
      // worked out.
      Vector3 local = it->world.Inverse().Apply(Vector3(p));
      if (it->rect.Contains({local.x, local.y})) hits.push_back(it->object);
    }
  }
  return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) {
  auto hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

// An id of -1 asks about all pointers. Whether a pointer is down is not checked, so one that
// merely hovers counts as well.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
  EngineState* s = CurrentState();
  if (!s) return false;
  for (auto& [id, p] : s->pointers) {
    if (pointerId != -1 && id != pointerId) continue;
    if (RaycastTop(p.position)) return true;
  }
  return false;
}

// Events run in the order they arrived, then held pointers get OnPointerDrag. That hook needs no
// movement and no drag threshold, unlike OnDrag.
ENGINE_EVERY_FRAME void DispatchPointers(EngineState& s) {
  for (const InputEvent& e : s.framePointerEvents) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        OnDown(s, e.pointerId, e.position);
        break;
      case InputEvent::Type::PointerMove:
        OnMove(s, e.pointerId, e.position);
        break;
      case InputEvent::Type::PointerUp:
        OnUp(s, e.pointerId, e.position);
        break;
      case InputEvent::Type::Wheel:
        OnWheel(s, e.position, e.wheel);
        break;
      default:
        break;
    }
  }
  // Drag while held: every frame, to the object that took the press.
  for (auto& [id, p] : s.pointers) {
    if (!p.down || !p.pressTarget || p.pressTarget->destroyed()) continue;
    PointerEventData e = MakeData(p, id, p.position, p.frameDelta);
    Send(s, p.pressTarget, &Behaviour::OnPointerDrag, e);
  }
}

// Clears the pointers held to g, or they would dangle once it is freed. A drag under way simply
// ends: OnMove returns on a null dragTarget, and no OnEndDrag is sent.
void ForgetObject(EngineState& s, GameObject* g) {
  for (auto& [id, p] : s.pointers) {
    if (p.pressTarget == g) p.pressTarget = nullptr;
    if (p.dragTarget == g) p.dragTarget = nullptr;
    if (p.clickTarget == g) p.clickTarget = nullptr;
  }
  if (s.focused && s.focused->gameObject() == g) s.focused = nullptr;
  if (s.mainCamera && s.mainCamera->gameObject() == g) s.mainCamera = nullptr;
}

}  // namespace engine
