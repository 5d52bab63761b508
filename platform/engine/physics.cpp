/*
 * Answers point and ray queries against the active scene's enabled colliders, and gives polygon
 * and box colliders their world shapes. Outlines are mapped through the object's transform anew
 * for each query, so nothing has to be refreshed when an object moves. 2D rays are cut against the
 * outline's edges, while 3D rays meet the plane at the collider's z and then ask OverlapPoint. The
 * lists are sorted stably, so ties keep the order of the scene's behaviour list.
 */
#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/collider.h"
#include "platform/engine/engine_state.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"

namespace engine {

namespace {
// Even-odd rule: each edge crossed to the right of p flips the result. For the square 0..2 and p
// (1, 1), only the edge at x = 2 counts, so p is inside. Comparing both ends with the same >
// counts a corner shared by two edges once, and leaves out level edges, which would divide by
// zero.
bool InsidePolygon(const std::vector<Vector2>& poly, Vector2 p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vector2 &a = poly[i], &b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

Rect BoundsOf(const std::vector<Vector2>& pts) {
  if (pts.empty()) return {};
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (auto& p : pts) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Distance along a ray (unit direction) to where it first meets the polygon; <0 when it misses.
float RayPolygon(const std::vector<Vector2>& poly, Vector2 o, Vector2 dir) {
  if (poly.size() < 3) return -1;
  // A start inside the shape is a hit at distance 0; the edge where the ray leaves is not looked
  // for.
  if (InsidePolygon(poly, o)) return 0;
  float best = -1;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vector2 a = poly[j], e = poly[i] - poly[j];
    // Solves o + dir * t = a + e * u with cross products. From (0, 0) along (1, 0), the edge (3,
    // -1) to (3, 1) gives den = 2, t = 3 and u = 0.5. As dir has length 1, t is the distance
    // itself, and u within 0..1 means the hit lies on the edge.
    float den = dir.x * e.y - dir.y * e.x;
    if (std::fabs(den) < 1e-12f) continue;
    Vector2 ao = a - o;
    float t = (ao.x * e.y - ao.y * e.x) / den;
    float u = (ao.x * dir.y - ao.y * dir.x) / den;
    if (t >= 0 && u >= 0 && u <= 1 && (best < 0 || t < best)) best = t;
  }
  return best;
}

std::vector<Vector2> BoxPoints(const Transform& t, Vector2 size, Vector2 offset) {
  Affine2D m = t.localToWorld();
  Vector2 h = size / 2;
  std::vector<Vector2> out;
  // The corners go round the box in order, as the edge tests join each point to the next. The
  // offset is added before the map, so it turns and scales with the object.
  for (Vector2 c : {Vector2{-h.x, -h.y}, Vector2{-h.x, h.y}, Vector2{h.x, h.y}, Vector2{h.x, -h.y}}) {
    Vector3 w = m.Apply(Vector3(c + offset));
    out.push_back({w.x, w.y});
  }
  return out;
}

template <class F>
void ForEachCollider(F&& f) {
  EngineState* s = CurrentState();
  if (!s) return;
  for (Behaviour* b : s->active->behaviours()) {
    auto* c = As<Collider2D>(b, kind::Collider2D);
    if (c && !c->destroyed() && c->isActiveAndEnabled()) f(c);
  }
}

// A kind with neither shape gives an empty outline, which RayPolygon treats as a miss.
std::vector<Vector2> WorldShape(const Collider2D* c) {
  if (c->engineKind() & kind::PolygonCollider2D)
    return static_cast<const PolygonCollider2D*>(c)->WorldPoints();
  if (c->engineKind() & kind::BoxCollider2D) {
    auto* b = static_cast<const BoxCollider2D*>(c);
    return BoxPoints(b->transform(), b->size, b->offset);
  }
  return {};
}
}  // namespace

// Outline points are fractions of the sprite's local bounds: with x = -1 and width 2, 0.25 becomes
// -0.5. Without a sprite the points stay as they were.
void PolygonCollider2D::CreateFromSprite() {
  auto* sr = GetComponent<SpriteRenderer>();
  if (!sr || !sr->sprite) return;
  Rect r = sr->LocalBounds();
  const auto& loops = sr->sprite->outline;
  if (loops.empty()) {
    points = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    return;
  }
  // One point list for every loop of the outline: each further loop is reached from the first loop's start
  // and left back to it along the same seam, which the even-odd inside test does not count.
  auto local = [&](Vector2 f) { return Vector2{r.x + f.x * r.width, r.y + f.y * r.height}; };
  points.clear();
  for (size_t k = 0; k < loops.size(); ++k) {
    for (Vector2 f : loops[k])
      points.push_back(local(f));
    // Closes the loop, which must hold at least one point. Loops A and B end up as A0 A1 A2 A0 B0
    // B1 B2 B0 A0: the seam A0-B0 is passed twice, so its two flips cancel.
    points.push_back(local(loops[k].front()));
    if (k > 0) points.push_back(local(loops[0].front()));
  }
}

// Points set before Awake are kept; the sprite only fills an empty list.
void PolygonCollider2D::Awake() {
  if (points.empty()) CreateFromSprite();
}

std::vector<Vector2> PolygonCollider2D::WorldPoints() const {
  Affine2D m = transform().localToWorld();
  std::vector<Vector2> out;
  out.reserve(points.size());
  for (Vector2 p : points) {
    Vector3 w = m.Apply(Vector3(p + offset));
    out.push_back({w.x, w.y});
  }
  return out;
}

bool PolygonCollider2D::OverlapPoint(Vector2 world) const {
  if (points.size() < 3) return false;
  return InsidePolygon(WorldPoints(), world);
}

Rect PolygonCollider2D::WorldBounds() const {
  return BoundsOf(WorldPoints());
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
  return InsidePolygon(BoxPoints(transform(), size, offset), world);
}

Rect BoxCollider2D::WorldBounds() const {
  return BoundsOf(BoxPoints(transform(), size, offset));
}

// Needs a hit: collider is null in a default RaycastHit2D, so test the hit first.
Transform& RaycastHit2D::transform() const {
  return collider->transform();
}
Transform& RaycastHit::transform() const {
  return collider->transform();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance) {
  std::vector<RaycastHit2D> hits;
  float len = direction.magnitude();
  if (len == 0) {
    for (Collider2D* c : OverlapPointAll(origin))
      hits.push_back({c, origin, 0});
    return hits;
  }
  // With the direction at length 1, the distance limit is in world units: direction (0, 5) with
  // distance 3 reaches 3 units, not 15.
  Vector2 dir = direction / len;
  ForEachCollider([&](Collider2D* c) {
    float t = RayPolygon(WorldShape(c), origin, dir);
    if (t >= 0 && t <= distance) hits.push_back({c, origin + dir * t, t});
  });
  std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
  std::vector<Collider2D*> out;
  ForEachCollider([&](Collider2D* c) {
    if (c->OverlapPoint(point)) out.push_back(c);
  });
  // Lowest z first, which is what makes front() in OverlapPoint the nearest shape.
  std::stable_sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) {
    return a->transform().position().z < b->transform().position().z;
  });
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
  auto all = OverlapPointAll(point);
  return all.empty() ? nullptr : all.front();
}

// Writes hit only when a shape is found, so on false the caller's value is untouched. At equal t
// the first collider in the list stays.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  // Shapes are flat at their z: intersect the ray with each shape's plane.
  bool found = false;
  ForEachCollider([&](Collider2D* c) {
    float z = c->transform().position().z;
    float t;
    if (std::fabs(ray.direction.z) < 1e-9f) {
      // A ray parallel to the planes can only meet shapes in its own plane, and there just its
      // origin is tested.
      if (std::fabs(ray.origin.z - z) > 1e-6f) return;
      t = 0;
    } else {
      // t counts lengths of ray.direction: from z = -10 with direction z = 2, a shape at z = 0
      // gives t = 5. maxDistance and hit.distance are in the same measure.
      t = (z - ray.origin.z) / ray.direction.z;
    }
    if (t < 0 || t > maxDistance) return;
    Vector3 p = ray.origin + ray.direction * t;
    if (!c->OverlapPoint({p.x, p.y})) return;
    if (!found || t < hit.distance) {
      hit = {c, p, t};
      found = true;
    }
  });
  return found;
}

}  // namespace engine
