/*
 * Builds world shapes from box and circle colliders and tests pairs of them for overlap.
 * WorldShape maps the local shape through the object's transform; ShapesOverlap compares the
 * bounds first and then picks the test for the two kinds. Shapes are computed anew on each call,
 * so they follow the object without any update step.
 */
#include "engine/Collider2D.h"

#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Needs at least one point, because p[0] seeds the limits.
Rect BoundsOf(const Vec2* p, int n) {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x);
    x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y);
    y1 = std::max(y1, p[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool BoundsTouch(const Rect& a, const Rect& b) {
  return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}

// Separating-axis test over the edge normals of both quads.
bool QuadsOverlap(const Vec2* a, const Vec2* b) {
  for (const Vec2* poly : {a, b}) {
    for (int i = 0; i < 4; ++i) {
      Vec2 e = poly[(i + 1) % 4] - poly[i];
      // The normal is not scaled to unit length: both quads are projected on the same axis, so
      // their order along it is unaffected.
      Vec2 axis{-e.y, e.x};
      // A zero-length edge has no direction, and projecting on it would put everything at 0 and
      // show no gap.
      if (axis.x == 0 && axis.y == 0) continue;
      float amin = std::numeric_limits<float>::max(), amax = -amin, bmin = amin, bmax = -amin;
      for (int k = 0; k < 4; ++k) {
        float pa = Dot(a[k], axis), pb = Dot(b[k], axis);
        amin = std::min(amin, pa);
        amax = std::max(amax, pa);
        bmin = std::min(bmin, pb);
        bmax = std::max(bmax, pb);
      }
      // One gap proves that convex quads are apart. The comparison is strict, so quads that just
      // touch still overlap.
      if (amax < bmin || bmax < amin) return false;
    }
  }
  return true;
}

bool InsideQuad(const Vec2* q, Vec2 p) {
  // Inside a convex quad when p is on the same side of every edge.
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 e = q[(i + 1) % 4] - q[i];
    float c = e.x * (p.y - q[i].y) - e.y * (p.x - q[i].x);
    // A point on an edge's line has no side there, so it neither sets nor breaks the sign. Taking
    // the sign from the first clear edge lets either winding work, as a mirrored scale reverses
    // it.
    if (c == 0) continue;
    int s = c > 0 ? 1 : -1;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return true;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = Dot(ab, ab);
  // Clamping keeps the nearest point between a and b. When both coincide, t = 0 measures to a and
  // avoids dividing by zero.
  float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return (p - (a + ab * t)).Length();
}

bool CircleQuadOverlap(const WorldShape2D& c, const WorldShape2D& q) {
  // A circle deep inside the quad may reach no edge, so the distances below would miss it.
  if (InsideQuad(q.corners, c.center)) return true;
  for (int i = 0; i < 4; ++i)
    if (DistanceToSegment(c.center, q.corners[i], q.corners[(i + 1) % 4]) <= c.radius) return true;
  return false;
}

}  // namespace

bool ShapesOverlap(const WorldShape2D& a, const WorldShape2D& b) {
  // A cheap rejection that spares distant pairs the exact tests.
  if (!BoundsTouch(a.bounds, b.bounds)) return false;
  if (a.circle && b.circle) {
    float r = a.radius + b.radius;
    Vec2 d = a.center - b.center;
    // Squares are compared to avoid a root: radii 2 and 3 with centres 5 apart give 25 <= 25, an
    // overlap.
    return Dot(d, d) <= r * r;
  }
  if (a.circle) return CircleQuadOverlap(a, b);
  if (b.circle) return CircleQuadOverlap(b, a);
  return QuadsOverlap(a.corners, b.corners);
}

bool Collider2D::Overlaps(const Collider2D& other) const { return ShapesOverlap(WorldShape(), other.WorldShape()); }

void Collider2D::Bind(LayoutBinder& b) {
  b.Setting("offset", offset);
  b.Setting("isTrigger", isTrigger);
}

void Collider2D::Dump(nlohmann::json& out) const {
  out["offset"] = {offset.x, offset.y};
  out["isTrigger"] = isTrigger;
}

WorldShape2D BoxCollider2D::WorldShape() const {
  WorldShape2D s;
  Vec2 h = size * 0.5f;
  // The corners run around the outline, because the edge loops join each one to the next and the
  // last to the first.
  const Vec2 local[4] = {offset + Vec2{-h.x, -h.y}, offset + Vec2{-h.x, h.y}, offset + Vec2{h.x, h.y},
                         offset + Vec2{h.x, -h.y}};
  const Affine2& m = transform().LocalToWorld();
  for (int i = 0; i < 4; ++i) s.corners[i] = m.Apply(local[i]);
  s.center = m.Apply(offset);
  s.bounds = BoundsOf(s.corners, 4);
  return s;
}

bool BoxCollider2D::ContainsPoint(Vec2 world) const {
  const Affine2& m = transform().LocalToWorld();
  // An object flattened by a zero scale has no inverse, so its box contains no point.
  if (!m.Invertible()) return false;
  // Taking the point into local space removes rotation and scale. With size 2 and offset 1 on x,
  // local x from 0 to 2 is inside.
  Vec2 p = m.Inverse().Apply(world) - offset;
  return std::fabs(p.x) <= std::fabs(size.x) * 0.5f && std::fabs(p.y) <= std::fabs(size.y) * 0.5f;
}

void BoxCollider2D::Bind(LayoutBinder& b) {
  Collider2D::Bind(b);
  b.Setting("size", size);
}

void BoxCollider2D::Dump(nlohmann::json& out) const {
  Collider2D::Dump(out);
  out["size"] = {size.x, size.y};
}

WorldShape2D CircleCollider2D::WorldShape() const {
  WorldShape2D s;
  s.circle = true;
  s.center = transform().TransformPoint(offset);
  Vec2 scale = transform().LossyScale();
  // The shape stays a circle under uneven scale: radius 0.5 with world scale (2, -3) gives 1.5.
  s.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  s.bounds = {s.center.x - s.radius, s.center.y - s.radius, 2 * s.radius, 2 * s.radius};
  return s;
}

bool CircleCollider2D::ContainsPoint(Vec2 world) const {
  WorldShape2D s = WorldShape();
  Vec2 d = world - s.center;
  return Dot(d, d) <= s.radius * s.radius;
}

void CircleCollider2D::Bind(LayoutBinder& b) {
  Collider2D::Bind(b);
  b.Setting("radius", radius);
}

void CircleCollider2D::Dump(nlohmann::json& out) const {
  Collider2D::Dump(out);
  out["radius"] = radius;
}

}  // namespace engine
