/*
 * Keeps the tree of transforms and turns places stored relative to a parent into world places.
 * World values are not cached: getters walk the parent links on each call, and world setters
 * convert back to local values before storing. Transform's own setters for position, rotation,
 * scale and punch ignore an equal value and report a real change to NoteDrawChange, which stamps
 * the object and its ancestors with a running count. A UI rectangle's place and size depend on its
 * parent's rectangle, so localToWorld works from the root down and hands each rectangle to the
 * next.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine_state.h"
#include "platform/engine/frame_code.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"

namespace engine {

ENGINE_EVERY_FRAME Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name;
}
bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->tag == tag;
}

ENGINE_EVERY_FRAME Affine2D Affine2D::Inverse() const {
  float det = a * d - b * c;
  // A scale of 0 on either axis makes det 0. Returning the identity avoids infinities, so
  // SetPosition under such a parent stores the world point as the local one.
  if (det == 0) return Affine2D{};
  Affine2D r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  // z is a plain offset outside the linear part, so it is negated here and added in the product,
  // never scaled.
  r.z = -z;
  return r;
}

ENGINE_EVERY_FRAME Affine2D Affine2D::operator*(const Affine2D& o) const {
  Affine2D r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.z = z + o.z;
  return r;
}

// Hands out the live list without the copy that children() makes, so the tree must not change
// while a caller walks it.
ENGINE_EVERY_FRAME const std::vector<Transform*>& ChildList(const Transform& t) {
  return t.children_;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return *t;
}

// The list that holds this object: the parent's children, or the scene's roots without a parent.
// The answer follows parent_, so ask again after parent_ changes.
std::vector<Transform*>& Transform::SiblingList() const {
  if (parent_) return parent_->children_;
  return gameObject()->scene().roots_;
}

ENGINE_EVERY_FRAME void NoteDrawChange(const Transform& where) {
  EngineState* s = CurrentState();
  if (!s) return;
  const std::uint64_t count = ++s->drawChanges;
  // An animator's write to its own rig is foreign only above the rig's root.
  const Transform* rig = s->animating && where.IsChildOf(*s->animating) ? s->animating : nullptr;
  // Take root > rig > arm, with the animator playing rig and writing to arm. All three get
  // drawnChangeAt_, but only root gets foreignChangeBelowAt_, because foreign turns true after rig
  // itself is passed. Without an animating rig around the change, each ancestor gets both stamps.
  bool foreign = rig == nullptr;
  for (Transform* t = const_cast<Transform*>(&where); t; t = t->parent_) {
    t->drawnChangeAt_ = count;
    // The changed transform itself is left out, since this stamp covers only what lies strictly
    // below.
    if (foreign && t != &where) t->foreignChangeBelowAt_ = count;
    if (t == rig) foreign = true;
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == this || (newParent && newParent->IsChildOf(*this))) return;  // would make a cycle
  NoteDrawChange(*this);                                                        // where it leaves
  // World values have to be read while the old parent is still linked; after parent_ changes they
  // would be computed from the new one.
  Vector3 pos = position(), euler = eulerAngles(), scale = lossyScale();
  gameObject()->scene().TreeChanged();
  if (newParent) newParent->gameObject()->scene().TreeChanged();
  // Looked up before parent_ changes, so the object is removed from the list it is leaving; the
  // later call gives the list it joins.
  auto& from = SiblingList();
  from.erase(std::remove(from.begin(), from.end(), this), from.end());
  parent_ = newParent;
  if (!gameObject()->destroyed()) SiblingList().push_back(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetEulerAngles(euler);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    auto div = [](float v, float by) { return by == 0 ? v : v / by; };
    // Scale is divided by the new parent's world scale: world 2 under a parent of 4 gives local
    // 0.5. A parent axis of 0 keeps the world value instead of dividing. The direct write needs no
    // stamp of its own because the call below covers it.
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  }
  NoteDrawChange(*this);  // and where it arrives
}

bool Transform::IsChildOf(const Transform& p) const {
  // Starts at this object, so a transform counts as its own child; SetParent and NoteDrawChange
  // both rely on that.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &p) return true;
  return false;
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw MissingObjectError("\"" + gameObject()->name + "\" has no child " + std::to_string(index) +
                             " (it has " + std::to_string(childCount()) + ")");
  return *children_[index];
}

// Each part is matched against direct children only, and the first match in sibling order is
// final. With two children "a" of which only the second holds "b", "a/b" gives nullptr. An empty
// path also gives nullptr.
ENGINE_EVERY_FRAME Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    t = next;
  }
  return const_cast<Transform*>(t == this ? nullptr : t);
}

Transform& Transform::FindOrThrow(std::string_view path) const {
  const Transform* t = this;
  // Grows with each part found, so the error can name the exact place where the search stopped.
  std::string walked = gameObject()->name;
  std::string_view rest = path;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    if (!next) throw MissingObjectError("no child \"" + std::string(part) + "\" under \"" + walked + "\"");
    walked.push_back('/');
    walked.append(part);
    t = next;
  }
  if (t == this) throw MissingObjectError("empty path under \"" + walked + "\"");
  return const_cast<Transform&>(*t);
}

int Transform::GetSiblingIndex() const {
  auto& list = SiblingList();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (gameObject()->destroyed()) return;
  gameObject()->scene().TreeChanged();
  auto& list = SiblingList();
  const auto was = std::find(list.begin(), list.end(), this);
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Clamped after the object is taken out, so index counts the other siblings: with three in the
  // list, 5 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  if (was != list.begin() + index) NoteDrawChange(*this);
  list.insert(list.begin() + index, this);
}

void Transform::SetAsFirstSibling() {
  SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
  // The size still counts this object and is one too high; SetSiblingIndex clamps it to the end.
  SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

ENGINE_EVERY_FRAME void Transform::SetLocalPosition(Vector3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  NoteDrawChange(*this);
}

// Scales first, then rotates. With z at 90 degrees and scale (2, 1), a is 0, b is 2, c is -1 and d
// is 0. The punch enters here and not in lossyScale, so it also moves the world positions of
// children.
ENGINE_EVERY_FRAME Affine2D Transform::MatrixAt(Vector3 p) const {
  float rad = localEuler_.z * Mathf::Deg2Rad;
  // An angle of exactly 0 skips the trigonometry.
  float cs = rad == 0 ? 1 : std::cos(rad), sn = rad == 0 ? 0 : std::sin(rad);
  Affine2D m;
  const float sx = localScale_.x * punch_.x, sy = localScale_.y * punch_.y;
  m.a = cs * sx;
  m.b = sn * sx;
  m.c = -sn * sy;
  m.d = cs * sy;
  m.tx = p.x;
  m.ty = p.y;
  m.z = p.z;
  return m;
}

ENGINE_EVERY_FRAME Affine2D Transform::localToWorld() const {
  // Top-down, so that each UI rectangle is worked out once from its parent's.
  const Transform* chain[64];
  int n = 0;
  for (const Transform* t = this; t && n < 64; t = t->parent_)
    chain[n++] = t;
  // Also taken at exactly 64 levels, as a full array cannot tell whether more ancestors follow.
  // Here each rectangle works out its parent's rectangle again through localPosition().
  if (n == 64) {  // deeper than any scene we build: plain recursion
    Affine2D m = localMatrix();
    for (const Transform* t = parent_; t; t = t->parent_)
      m = t->localMatrix() * m;
    return m;
  }
  Affine2D m;
  Rect parentRect;
  bool parentIsRect = false;
  for (int i = n - 1; i >= 0; --i) {
    const Transform* t = chain[i];
    if (t->engineKind() & kind::RectTransform) {
      auto* rt = static_cast<const RectTransform*>(t);
      // A rectangle under a plain transform gets an empty parent rectangle, the same rule as
      // ParentRect, so both ways give the same place.
      Rect within = parentIsRect ? parentRect : Rect{};
      m = m * t->MatrixAt(rt->LocalPositionWithin(within));
      parentRect = rt->RectWithin(within);
      parentIsRect = true;
    } else {
      m = m * t->MatrixAt(t->localPosition());
      parentIsRect = false;
    }
  }
  return m;
}

ENGINE_EVERY_FRAME Vector3 Transform::position() const {
  if (!parent_) return localPosition();
  return parent_->localToWorld().Apply(localPosition());
}

ENGINE_EVERY_FRAME void Transform::SetPosition(Vector3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  SetLocalPosition(parent_->localToWorld().Inverse().Apply(p));
}

ENGINE_EVERY_FRAME void Transform::SetLocalEulerAngles(Vector3 e) {
  if (e == localEuler_) return;
  localEuler_ = e;
  NoteDrawChange(*this);
}

// fmod keeps the sign, hence the added turn: -90 becomes 270, and 725 becomes 5.
static float Wrap360(float v) {
  float r = std::fmod(v, 360.f);
  if (r < 0) r += 360.f;
  return r;
}

Vector3 Transform::eulerAngles() const {
  Vector3 e = localEuler_;
  for (const Transform* t = parent_; t; t = t->parent_)
    e += t->localEuler_;
  return {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
}

void Transform::SetEulerAngles(Vector3 e) {
  Vector3 pe;
  for (const Transform* t = parent_; t; t = t->parent_)
    pe += t->localEuler_;
  // Undoes the sum in eulerAngles: a world z of 30 under parents adding up to 90 gives -60, stored
  // as 300.
  SetLocalEulerAngles({Wrap360(e.x - pe.x), Wrap360(e.y - pe.y), Wrap360(e.z - pe.z)});
}

void Transform::Rotate(Vector3 euler) {
  // The sum is stored unwrapped, so repeated turns can take the local angle past 360.
  SetLocalEulerAngles(localEuler_ + euler);
}

ENGINE_EVERY_FRAME void Transform::SetLocalScale(Vector3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  NoteDrawChange(*this);
}

void Transform::SetPunch(Vector2 factor) {
  if (factor == punch_) return;
  punch_ = factor;
  NoteDrawChange(*this);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_)
    s = Vector3::Scale(s, t->localScale_);
  return s;
}

void Transform::Translate(Vector3 offset) {
  SetPosition(position() + offset);
}

// ---- RectTransform

ENGINE_EVERY_FRAME Rect RectTransform::ParentRect() const {
  if (parent() && (parent()->engineKind() & kind::RectTransform))
    return static_cast<const RectTransform*>(parent())->rect();
  return {};
}

// The point anchoredPosition is measured from: the pivot's share of the way between the anchors.
// With a parent from x -50 and 100 wide, anchors 0 and 1 and pivot 0.25, x is -25.
// LocalPositionWithin must keep the same formula, or setting and reading a position would
// disagree.
Vector2 RectTransform::AnchorReference() const {
  Rect pr = ParentRect();
  float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

ENGINE_EVERY_FRAME Vector3 RectTransform::localPosition() const {
  return LocalPositionWithin(ParentRect());
}

ENGINE_EVERY_FRAME Vector3 RectTransform::LocalPositionWithin(Rect pr) const {
  float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  return {pr.x + pr.width * ax + anchoredPosition.x, pr.y + pr.height * ay + anchoredPosition.y,
          localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  Vector2 ref = AnchorReference();
  anchoredPosition = {p.x - ref.x, p.y - ref.y};  // a public field: the looks record sees it
  // x and y live in anchoredPosition, so a move in those alone ends here without a stamp; only z
  // is kept in localPosition_.
  if (p.z == localPosition_.z) return;
  localPosition_.z = p.z;
  NoteDrawChange(*this);
}

ENGINE_EVERY_FRAME Rect RectTransform::rect() const {
  return RectWithin(ParentRect());
}

// Stretched anchors add their share of the parent: width 200, anchors 0 to 1 and sizeDelta -20
// give 180. The pivot is the local origin, so a pivot of 0.5 puts the left edge at -90.
ENGINE_EVERY_FRAME Rect RectTransform::RectWithin(Rect pr) const {
  float w = sizeDelta.x + pr.width * (anchorMax.x - anchorMin.x);
  float h = sizeDelta.y + pr.height * (anchorMax.y - anchorMin.y);
  return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::SetSize(Vector2 s) {
  Rect pr = ParentRect();
  // Solves RectWithin for sizeDelta with the present parent and anchors; a stretched rectangle
  // still changes size when its parent does later.
  sizeDelta = {s.x - pr.width * (anchorMax.x - anchorMin.x), s.y - pr.height * (anchorMax.y - anchorMin.y)};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  Affine2D m = localToWorld();
  // Corners run from minimum x and y to maximum y, then maximum x, then back to minimum y, in
  // local axes before rotation or mirroring.
  out[0] = m.Apply({r.x, r.y, 0});
  out[1] = m.Apply({r.x, r.y + r.height, 0});
  out[2] = m.Apply({r.x + r.width, r.y + r.height, 0});
  out[3] = m.Apply({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
  // Testing in local space lets a plain rectangle check cover rotation, scale and a running punch.
  Vector3 local = InverseTransformPoint(Vector3(world));
  return rect().Contains({local.x, local.y});
}

}  // namespace engine
