/*
 * Builds a coloured cover with a rounded hole over another element. CalcBounds turns both
 * rectangles into corner points in this object's local space, and PopulateMesh builds the mesh
 * from those stored points alone. Moving the element therefore changes nothing until CalcBounds
 * runs again and the graphic is marked dirty, which Update does each frame in realtime mode.
 */
#include "ui/effects/TheMask.h"

#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ui {

namespace {
// Maps a centred coordinate to texture space: with size 200, -100 gives 0, 0 gives 0.5 and 100
// gives 1. A zero size gives the middle instead of dividing by zero.
float Uv(float v, float size) { return size != 0 ? v / size + 0.5f : 0.5f; }
}  // namespace

void TheMask::Bind(engine::LayoutBinder& b) {
  MeshGraphic::Bind(b);
  b.Setting("Radius", Radius);
  b.Setting("TriangleNum", TriangleNum);
  b.Setting("realtimeRefresh", realtimeRefresh);
  b.Setting("ShowHollowOut", ShowHollowOut);
  b.Optional("inner_trans", inner_trans);
}

void TheMask::Awake() {
  outer_trans = &transform();
  outer_trans->MakeRect();
  CalcBounds();
}

void TheMask::Update(float /*dt*/) {
  if (!realtimeRefresh) return;
  CalcBounds();
  SetVerticesDirty();
}

void TheMask::CalcBounds() {
  if (!inner_trans) return;
  if (!outer_trans) outer_trans = &transform();
  engine::Vec2 c[4];
  inner_trans->GetWorldCorners(c);
  float inf = std::numeric_limits<float>::infinity();
  // Starting from inverted infinities lets the first corner set all four limits. A rotated element
  // yields the axis-aligned box around its corners.
  engine::Vec2 mn{inf, inf}, mx{-inf, -inf};
  for (auto& w : c) {
    engine::Vec2 p = outer_trans->InverseTransformPoint(w);
    mn.x = std::min(mn.x, p.x);
    mn.y = std::min(mn.y, p.y);
    mx.x = std::max(mx.x, p.x);
    mx.y = std::max(mx.y, p.y);
  }
  inner_rt = mx;
  inner_lb = mn;
  engine::Rect r = outer_trans->GetRect();
  outer_rt = {r.xMax(), r.yMax()};
  outer_lb = {r.xMin(), r.yMin()};
}

void TheMask::AddVert(engine::Vec2 p, float tw, float th, engine::MeshData& vh, const engine::MeshVertex& tmpl) {
  engine::MeshVertex v = tmpl;
  v.position = p;
  v.uv = {Uv(p.x, tw), Uv(p.y, th)};
  vh.vertices.push_back(v);
}

std::vector<engine::Vec2> TheMask::GetTextureUVS(const std::vector<engine::Vec2>& points, float tw, float th) {
  std::vector<engine::Vec2> out;
  out.reserve(points.size());
  for (auto& p : points) out.push_back({Uv(p.x, tw), Uv(p.y, th)});
  return out;
}

void TheMask::PopulateMesh(engine::MeshData& vh) {
  vh.Clear();
  if (Radius < 0) Radius = 0;
  float w = std::fabs(inner_lb.x - inner_rt.x);
  float h = std::fabs(inner_lb.y - inner_rt.y);
  // A width of 200 with Radius 10 gives r = 20; Radius 1 would give 200 and is capped at 100.
  // Radius 0 takes the half width directly, avoiding the division.
  float r = Radius == 0 ? w / 2 : std::min(w / 2, w / Radius);
  // Written as a negated test so that NaN also becomes 0.
  if (!(r > 0)) r = 0;
  if (TriangleNum < 1) TriangleNum = 1;

  engine::MeshVertex tmpl;
  tmpl.color = color_;
  tmpl.uv = {0, 0};
  auto add = [&](float x, float y) {
    engine::MeshVertex v = tmpl;
    v.position = {x, y};
    vh.vertices.push_back(v);
  };
  auto tri = [&](uint32_t a, uint32_t b, uint32_t c) { vh.indices.insert(vh.indices.end(), {a, b, c}); };

  // Vertices 0-3 are the outer corners and 4-7 the inner ones, both in the order bottom-left,
  // top-left, top-right, bottom-right; the index triples below depend on it.
  add(outer_lb.x, outer_lb.y);
  add(outer_lb.x, outer_rt.y);
  add(outer_rt.x, outer_rt.y);
  add(outer_rt.x, outer_lb.y);
  add(inner_lb.x, inner_lb.y);
  add(inner_lb.x, inner_rt.y);
  add(inner_rt.x, inner_rt.y);
  add(inner_rt.x, inner_lb.y);

  if (!ShowHollowOut) {
    tri(0, 1, 2);
    tri(2, 3, 0);
    return;
  }
  // These eight triangles form the frame around the square hole; the fans below then fill its
  // corners up to the arcs.
  tri(0, 1, 4);
  tri(1, 4, 5);
  tri(1, 5, 2);
  tri(2, 5, 6);
  tri(2, 6, 3);
  tri(6, 3, 7);
  tri(4, 7, 3);
  tri(0, 4, 3);

  const engine::Vec2 lb = inner_lb, rt = inner_rt;
  constexpr float pi = std::numbers::pi_v<float>;
  struct Corner {
    engine::Vec2 apex, centre, start;
    float angle;
  };
  const Corner corners[4] = {
      {{lb.x, lb.y}, {lb.x + r, lb.y + r}, {lb.x, lb.y + r}, pi},
      {{lb.x, rt.y}, {lb.x + r, rt.y - r}, {lb.x + r, rt.y}, pi / 2},
      {{rt.x, rt.y}, {rt.x - r, rt.y - r}, {rt.x, rt.y - r}, 0},
      {{rt.x, lb.y}, {rt.x - r, lb.y + r}, {rt.x - r, lb.y}, 3 * pi / 2},
  };
  const int n = TriangleNum;
  const float step = (pi / 2) / float(n);
  for (const Corner& c : corners) {
    // Each fan has its apex at a, the arc's start at a + 1 and step k at a + k + 1, so triangle k
    // joins the apex to two neighbouring arc points. With n = 6 each step turns 15 degrees
    // counter-clockwise.
    auto a = uint32_t(vh.vertices.size());
    AddVert(c.apex, w, h, vh, tmpl);
    AddVert(c.start, w, h, vh, tmpl);
    for (int k = 1; k <= n; ++k) {
      float angle = c.angle + float(k) * step;
      AddVert({c.centre.x + r * std::cos(angle), c.centre.y + r * std::sin(angle)}, w, h, vh, tmpl);
      tri(a, a + uint32_t(k), a + uint32_t(k) + 1);
    }
  }
}

}  // namespace ui
