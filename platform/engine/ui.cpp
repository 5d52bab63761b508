/*
 * Lays out the UI and turns pointer and keyboard input into clicks, slider values, edited text and
 * scrolling. Pointer handlers record state or set a value; the LateUpdate methods then carry it to
 * the rects and texts, or let scrolled content glide and spring back. Input fields share the focus
 * pointer in EngineState, and taking the focus first ends the edit of the field that held it.
 * LayoutPass goes through canvases, then fitters, then grids, because later steps read sizes that
 * earlier ones set. The lists of layout pieces and grid children are cached against change
 * counters.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/event_system.h"
#include "platform/engine/frame_code.h"
#include "platform/engine/game_object.h"
#include "platform/engine/graphic.h"
#include "platform/engine/grid_layout_group.h"
#include "platform/engine/input_field.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/render_backend.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "platform/engine/text_layout.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
Rect WorldBoundsOf(const RectTransform& rt) {
  Vector3 c[4];
  rt.GetWorldCorners(c);
  return BoundsOfCorners(c);
}

// Turns the distance pulled past an edge into the distance shown, keeping its sign. The result
// nears viewSize but stays below it: with a view of 1000, a pull of 100 shows about 52 and a pull
// of 1000 about 355.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.f : 1.f);
}

// Critically damped spring step towards target; velocity is read and written, so the caller must
// keep it between frames. The polynomial in e stands in for exp(-x), and the floor on smoothTime
// avoids a division by zero.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // A step that would pass the target stops on it with zero velocity, so the spring does not swing
  // around it.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

// Tests the topmost hit rather than g's own rectangle, so another object drawn over g blocks it,
// while a hit on one of g's children counts.
bool Over(const GameObject& g, Vector2 screen) {
  GameObject* top = EventSystem::RaycastTop(screen);
  return top && top->transform().IsChildOf(g.transform());
}
}  // namespace

ENGINE_EVERY_FRAME void LayoutPass(Scene& scene) {
  // The pieces that are active and enabled are looked for again only when the scene's behaviours or tree
  // changed or something was switched on or off; fitting and arranging (engine code) do none of that. One
  // destroyed since stays listed until the frame's end, and is skipped.
  const EngineState* s = CurrentState();
  // Without an engine state there are no counters to compare, so the !s test below rebuilds the
  // list on every pass.
  const std::uint64_t activity = s ? s->activityChanges : 0, enabled = s ? s->enabledWrites : 0;
  if (scene.layoutPiecesAt_ != scene.behavioursVersion_ || scene.layoutTreeAt_ != scene.treeVersion_ ||
      scene.layoutActivityAt_ != activity || scene.layoutEnabledAt_ != enabled || !s) {
    scene.layoutPieces_.clear();
    for (Behaviour* b : scene.behaviours())
      if ((b->engineKind() & (kind::Canvas | kind::ContentSizeFitter | kind::GridLayoutGroup)) &&
          !b->destroyed() && b->isActiveAndEnabled())
        scene.layoutPieces_.push_back(b);
    scene.layoutPiecesAt_ = scene.behavioursVersion_;
    scene.layoutTreeAt_ = scene.treeVersion_;
    scene.layoutActivityAt_ = activity;
    scene.layoutEnabledAt_ = enabled;
  }
  const std::vector<Behaviour*>& list = scene.layoutPieces_;
  const Vector2 screen = s ? s->render->ScreenSize() : Vector2{1080, 1920};
  // Three passes over the list, not one: a flexible grid takes its column count from its rect
  // width, so canvases and fitters must have set the sizes before Arrange places the cells.
  for (Behaviour* b : list)
    if (auto* c = As<Canvas>(b, kind::Canvas); c && !c->destroyed()) c->FitTo(screen);
  for (Behaviour* b : list)
    if (auto* f = As<ContentSizeFitter>(b, kind::ContentSizeFitter); f && !f->destroyed()) f->Fit();
  for (Behaviour* b : list)
    if (auto* g = As<GridLayoutGroup>(b, kind::GridLayoutGroup); g && !g->destroyed()) g->Arrange();
}

// ---- Button

void Button::OnPointerDown(PointerEventData&) {
  // A press on a button that is not interactable is not remembered, so enabling it before the
  // release gives no click.
  pressed_ = interactable;
}

void Button::OnPointerUp(PointerEventData& e) {
  // Cleared before any return, so a refused release cannot leave a press behind for a later one.
  bool was = pressed_;
  pressed_ = false;
  if (!was || !interactable || e.dragging || !isActiveAndEnabled()) return;
  if (!Over(*gameObject(), e.position)) return;  // released elsewhere: no click
  onClick.InvokeSafely(name());
}

// Clicks without a pointer: no press or position is needed, but a disabled or inactive button
// still stays silent.
void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.InvokeSafely(name());
}

// ---- Slider

float Slider::Clean(float v) const {
  // The bounds may be given in either order; the clamp gets them sorted.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = Mathf::Round(v);
  return v;
}

void Slider::SetValue(float v) {
  v = Clean(v);
  // Compared after Clean, so dragging past an end or within one whole step raises no repeated
  // events.
  if (v == value_) return;
  value_ = v;
  onValueChanged.InvokeSafely(name(), v);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clean(v);
}

float Slider::normalizedValue() const {
  // Avoids dividing by zero for an empty range. A reversed range works: min 10, max 0 and value
  // 7.5 give -2.5 / -10 = 0.25.
  if (maxValue == minValue) return 0;
  return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}

void Slider::SetFromPointer(const PointerEventData& e) {
  if (!interactable) return;
  RectTransform* rt = gameObject()->rectTransform();
  if (!rt) return;
  Vector2 p = ScreenToSpace(*gameObject(), e.position);
  Vector3 local = rt->InverseTransformPoint(Vector3(p));
  Rect r = rt->rect();
  if (r.width <= 0) return;
  // r.x is the rect's left edge in local space, which accounts for the pivot: with r.x -100, width
  // 200 and local.x 50 the result is 0.75.
  SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
  SetFromPointer(e);
}
// The press has already set the value, so the start and end of a drag have nothing to do.
void Slider::OnInitializePotentialDrag(PointerEventData&) {}
void Slider::OnBeginDrag(PointerEventData&) {}
void Slider::OnDrag(PointerEventData& e) {
  SetFromPointer(e);
}
void Slider::OnEndDrag(PointerEventData&) {}

// Runs each frame, so values set without an event show up too. The fill stretches from 0 to t
// while the handle has both x anchors at t; the y anchors are left alone.
void Slider::LateUpdate() {
  float t = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin.x = 0;
    fillRect->anchorMax.x = t;
  }
  if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

// ---- InputField

namespace {
// Counts code points, not bytes, so a multi-byte character is never split. A limit of 0 or less
// means no limit.
std::string CutTo(std::string s, int limit) {
  if (limit <= 0) return s;
  auto cps = SplitCodePoints(s);
  if (static_cast<int>(cps.size()) <= limit) return s;
  std::string out;
  for (int i = 0; i < limit; ++i)
    out += cps[i];
  return out;
}
}  // namespace

void InputField::SetText(std::string value) {
  value = CutTo(std::move(value), characterLimit);
  // Compared after the cut, so typing into a full field raises no event. Below, text_ and the
  // shown text are updated before listeners run, and the caret starts a new blink.
  if (value == text_) return;
  text_ = std::move(value);
  caretFrom_ = Time::timeAsDouble();
  Show();
  onValueChanged.InvokeSafely(name(), text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
  text_ = CutTo(std::move(value), characterLimit);
  Show();
}

void InputField::ActivateInputField() {
  if (focused_ || !interactable || !isActiveAndEnabled()) return;
  EngineState* s = CurrentState();
  // The other field finishes first, so its onEndEdit runs before this one is marked focused. Guard
  // wraps the call under the other field's name.
  if (s && s->focused && s->focused != this) {
    InputField* other = s->focused;
    Guard(other->name(), [&] { other->DeactivateInputField(); });
  }
  focused_ = true;
  caretFrom_ = Time::timeAsDouble();
  if (s) s->focused = this;
}

bool InputField::caretVisible() const {
  if (!focused_) return false;
  const double on = Time::timeAsDouble() - caretFrom_;
  // Visible in the first half of each period of two kCaretBlink, so it shows right after focus or
  // an edit. A clock behind caretFrom_ also counts as visible.
  return on < 0 || std::fmod(on, 2 * kCaretBlink) < kCaretBlink;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Both focus marks are cleared before the event, so a listener that deactivates the field again
  // returns at once and one that activates a field is not undone here.
  focused_ = false;
  EngineState* s = CurrentState();
  if (s && s->focused == this) s->focused = nullptr;
  onEndEdit.InvokeSafely(name(), text_);
}

// Adds at the end of the text; there is no caret position. Single-line fields drop line breaks,
// and input made only of those changes nothing.
void InputField::Type(const std::string& utf8) {
  if (!focused_) return;
  std::string add;
  for (char c : utf8)
    if (multiLine || (c != '\n' && c != '\r')) add.push_back(c);
  if (add.empty()) return;
  SetText(text_ + add);
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  auto cps = SplitCodePoints(text_);
  // Removes one whole code point, however many bytes it has.
  cps.pop_back();
  std::string out;
  for (auto& c : cps)
    out += c;
  SetText(std::move(out));
}

// A multi-line field takes this as a line break and keeps the focus; a single-line field ends its
// edit.
void InputField::Submit() {
  if (!focused_) return;
  if (multiLine) {
    Type("\n");
    return;
  }
  DeactivateInputField();
}

// Focus is taken on release instead, so a drag that starts on the field does not activate it.
void InputField::OnPointerDown(PointerEventData&) {}

void InputField::OnPointerUp(PointerEventData& e) {
  if (e.dragging || !interactable) return;
  if (Over(*gameObject(), e.position)) ActivateInputField();
}

void InputField::Show() {
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->enabled = text_.empty();
}

// text_ is the source: anything else written to textComponent is replaced here each frame.
void InputField::LateUpdate() {
  Show();
}

void InputField::OnEnable() {
  // Opened with its panel: the field takes the keyboard (not when it is simply there as its scene starts).
  if (EngineState* s = CurrentState(); s && !s->buildingScene) ActivateInputField();
}

// A field that is switched off gives up the keyboard and still raises onEndEdit.
void InputField::OnDisable() {
  if (focused_) DeactivateInputField();
}

// ---- ScrollRect

RectTransform& ScrollRect::View() const {
  if (viewport) return *viewport;
  RectTransform* rt = gameObject()->rectTransform();
  if (!rt) throw std::logic_error(name() + ": a ScrollRect needs a UI object");
  return *rt;
}

Rect ScrollRect::ViewBounds() const {
  return WorldBoundsOf(View());
}

// Needs content to be set; callers test it first.
Rect ScrollRect::ContentBounds() const {
  return WorldBoundsOf(*content);
}

Vector2 ScrollRect::PointerInView(Vector2 screen) const {
  return ScreenToSpace(*gameObject(), screen);
}

// Returns the correction that brings content, once moved by delta, back to the view's edges, in
// units of content's parent; zero means it is in range. With a view of 0..100 and content at
// 20..320 the result is -20; with content at -250..50 it is 50.
Vector2 ScrollRect::Overshoot(Vector2 delta) const {
  if (!content) return {};
  Rect view = ViewBounds();
  Rect c = ContentBounds();
  Vector3 ps = content->parent() ? content->parent()->lossyScale() : Vector3::one();
  float sx = ps.x == 0 ? 1 : ps.x, sy = ps.y == 0 ? 1 : ps.y;
  c.x += delta.x * sx;
  c.y += delta.y * sy;
  // A content smaller than the view counts as view-sized, placed by its pivot.
  auto adjust = [](float& pos, float& size, float viewSize, float pivot) {
    // Example: view 100, content 40 at position 60 with pivot 1 becomes position 0 and size 100,
    // so top-aligned content counts as in place.
    float excess = viewSize - size;
    if (excess > 0) {
      pos -= excess * pivot;
      size = viewSize;
    }
  };
  adjust(c.x, c.width, view.width, content->pivot.x);
  adjust(c.y, c.height, view.height, content->pivot.y);
  Vector2 offset;
  auto axis = [](float vMin, float vMax, float cMin, float cMax) {
    float minOffset = vMin - cMin, maxOffset = vMax - cMax;
    if (minOffset < -0.001f) return minOffset;
    if (maxOffset > 0.001f) return maxOffset;
    return 0.f;
  };
  if (horizontal) offset.x = axis(view.x, view.x + view.width, c.x, c.x + c.width) / sx;
  if (vertical) offset.y = axis(view.y, view.y + view.height, c.y, c.y + c.height) / sy;
  return offset;
}

float ScrollRect::verticalNormalizedPosition() const {
  if (!content) return 0;
  Rect view = ViewBounds(), c = ContentBounds();
  if (c.height <= view.height) return view.y > c.y ? 1 : 0;
  return Mathf::Clamp01((view.y - c.y) / (c.height - view.height));
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  if (!content) return;
  Rect view = ViewBounds(), c = ContentBounds();
  float hidden = c.height - view.height;
  if (hidden <= 0) return;
  float targetMin = view.y - v * hidden;
  Vector3 ps = content->parent() ? content->parent()->lossyScale() : Vector3::one();
  // The bounds are in world units but anchoredPosition is in the parent's, hence the division by
  // its scale.
  content->anchoredPosition.y += (targetMin - c.y) / (ps.y == 0 ? 1 : ps.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  // Stops a running glide before the new drag.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content || !isActiveAndEnabled()) return;
  pointerStart_ = PointerInView(e.pressPosition);  // the content follows the finger from where it went down
  contentStart_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content || !isActiveAndEnabled()) return;
  Vector2 delta = PointerInView(e.position) - pointerStart_;
  Vector3 ps = content->parent() ? content->parent()->lossyScale() : Vector3::one();
  delta = {ps.x == 0 ? delta.x : delta.x / ps.x, ps.y == 0 ? delta.y : delta.y / ps.y};
  // Measured from the drag's start, not added up per event, so the rubber effect below does not
  // build up from one event to the next.
  Vector2 pos = contentStart_ + delta;
  if (!horizontal) pos.x = content->anchoredPosition.x;
  if (!vertical) pos.y = content->anchoredPosition.y;
  // Overshoot measures the content where it is now, so it gets the step from there to pos. Adding
  // the result puts pos on the edge; Elastic then lets part of the pull through, and Unrestricted
  // takes the correction back.
  Vector2 offset = Overshoot(pos - content->anchoredPosition);
  pos += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = View().rect();
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
  } else if (movementType == MovementType::Unrestricted) {
    pos -= offset;
  }
  content->anchoredPosition = pos;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = Time::deltaTime();
  // A frame without time would divide by zero in the velocity below.
  if (dt <= 0) return;
  Vector2 offset = movementType == MovementType::Unrestricted ? Vector2{} : Overshoot({});
  if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 pos = content->anchoredPosition;
    float* p[2] = {&pos.x, &pos.y};
    float* v[2] = {&velocity_.x, &velocity_.y};
    float o[2] = {offset.x, offset.y};
    bool on[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
      if (!on[axis]) {
        *v[axis] = 0;
        continue;
      }
      // Springing back wins over the glide on an axis that is out of range, and starts from the
      // glide's speed. Speeds below 1 are cut to 0 so the motion comes to rest.
      if (movementType == MovementType::Elastic && o[axis] != 0) {
        float speed = *v[axis];
        *p[axis] = SmoothDamp(*p[axis], *p[axis] + o[axis], speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        *v[axis] = speed;
      } else if (inertia) {
        *v[axis] *= std::pow(decelerationRate, dt);
        // Raising decelerationRate to dt makes the slowdown independent of frame rate: at 0.25,
        // two half-second steps each halve the speed, as much as one full second does.
        if (std::fabs(*v[axis]) < 1) *v[axis] = 0;
        *p[axis] += *v[axis] * dt;
      } else {
        *v[axis] = 0;
      }
    }
    // Checked again for the new position, since this frame's glide may have crossed an edge.
    if (movementType == MovementType::Clamped) pos += Overshoot(pos - content->anchoredPosition);
    content->anchoredPosition = pos;
  }
  if (dragging_ && inertia) {
    Vector2 newVelocity = (content->anchoredPosition - prevContentPos_) / dt;
    // Blends in the speed measured over this frame, a fifth of it at dt 0.02, so a single jerky
    // frame does not decide the glide after release.
    velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
  }
  // Must come after the velocity step, which needs the previous frame's position.
  prevContentPos_ = content->anchoredPosition;
}

// ---- GridLayoutGroup

const std::vector<RectTransform*>& GridLayoutGroup::LaidOut() const {
  const EngineState* s = CurrentState();
  const std::uint64_t tree = gameObject()->scene().treeVersion();
  if (s && laidOutTree_ == tree && laidOutActivity_ == s->activityChanges) return laidOut_;
  laidOut_.clear();
  for (Transform* c : ChildList(transform()))
    if (c->gameObject()->activeSelf())
      if (RectTransform* rt = c->gameObject()->rectTransform()) laidOut_.push_back(rt);
  laidOutTree_ = s ? tree : 0;  // without an engine nothing counts the switches: listed every time
  laidOutActivity_ = s ? s->activityChanges : 0;
  return laidOut_;
}

int GridLayoutGroup::columnCount() const {
  return ColumnsFor(static_cast<int>(LaidOut().size()));
}

int GridLayoutGroup::ColumnsFor(int n) const {
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case Constraint::FixedRowCount: {
      int rows = std::max(1, constraintCount);
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return std::max(1, (n + rows - 1) / rows);
    }
    case Constraint::Flexible:
      break;
  }
  RectTransform* rt = gameObject()->rectTransform();
  float width = rt ? rt->rect().width : 0;
  float step = cellSize.x + spacing.x;
  if (step <= 0) return 1;
  // n columns have n - 1 gaps, so one spacing is added before dividing: width 320, cells of 100
  // and spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding errors from losing a column that
  // just fits.
  return std::max(
      1, static_cast<int>(std::floor((width - paddingLeft - paddingRight + spacing.x + 0.001f) / step)));
}

Vector2 GridLayoutGroup::CellPosition(int index, Vector2 childPivot) const {
  return CellAt(index, columnCount(), childPivot);
}

// Fills row by row from the top left, with y going down as negative. Index 4 of 3 columns, cells
// of 100, spacing 10, no padding and a centred pivot gives (160, -160).
Vector2 GridLayoutGroup::CellAt(int index, int cols, Vector2 childPivot) const {
  int col = index % cols, row = index / cols;
  float x = paddingLeft + col * (cellSize.x + spacing.x);
  float y = -(paddingTop + row * (cellSize.y + spacing.y));
  return {x + cellSize.x * childPivot.x, y - cellSize.y * (1 - childPivot.y)};
}

Vector2 GridLayoutGroup::PreferredSize() const {
  int n = static_cast<int>(LaidOut().size());
  int cols = ColumnsFor(n);
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  // A part-filled single row is only as wide as its children; an empty grid is just its padding.
  int usedCols = std::min(cols, n);
  float w = paddingLeft + paddingRight + usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
  float h = paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  return {w, h};
}

void GridLayoutGroup::Arrange() {
  const std::vector<RectTransform*>& children = LaidOut();
  const int cols = ColumnsFor(static_cast<int>(children.size()));
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    // CellAt measures from the parent's top-left corner, so both anchors must be there.
    c->anchorMin = c->anchorMax = {0, 1};
    c->sizeDelta = cellSize;
    c->anchoredPosition = CellAt(static_cast<int>(i), cols, c->pivot);
  }
}

// Takes its size from a grid on the same object and does nothing without one. An axis that is not
// fitted keeps its present size.
void ContentSizeFitter::Fit() {
  RectTransform* rt = gameObject()->rectTransform();
  auto* grid = FindKind<GridLayoutGroup>(*gameObject(), kind::GridLayoutGroup);
  if (!rt || !grid) return;
  Vector2 want = grid->PreferredSize();
  Vector2 size = rt->rect().size();
  rt->SetSize({fitHorizontal ? want.x : size.x, fitVertical ? want.y : size.y});
}

}  // namespace engine
