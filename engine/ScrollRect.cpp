/*
 * Scrolls by moving the content's transform while the viewport stays still. A drag goes through
 * ScrollBy, which limits the move with Clamp; SetNormalizedPosition computes the move directly
 * from a 0 to 1 position. Both compare NormalizedPosition before and after, and raise
 * onValueChanged only when it differs. The bounds are read afresh on each call, so no scroll
 * offset is stored.
 */
#include "engine/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/Transform.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

const Transform& ScrollRect::View() const { return viewport ? *viewport : transform(); }

Vec2 ScrollRect::NormalizedPosition() const {
  if (!content || !content->gameObject().IsAlive()) return {};
  Rect v = View().WorldBounds(), c = content->WorldBounds();
  auto axis = [](float vMin, float vSize, float cMin, float cSize) {
    float range = cSize - vSize;
    // The negated test also sends a NaN range here, and the half-unit margin avoids dividing by a
    // tiny range.
    if (!(range > 0.5f)) return 0.f;  // fits: nothing to scroll
    // With the viewport at 0 and 100 wide, and the content at -50 and 300 wide, the range is 200
    // and the result 50 / 200 = 0.25.
    float n = (vMin - cMin) / range;
    return std::isfinite(n) ? n : 0.f;
  };
  return {axis(v.x, v.width, c.x, c.width), axis(v.y, v.height, c.y, c.height)};
}

Vec2 ScrollRect::Clamp(Vec2 shift) const {
  // shift: proposed world-space move of the content; the content must keep the viewport covered.
  // A content smaller than the viewport sits at its top-left.
  Rect v = View().WorldBounds(), c = content->WorldBounds();
  // With a viewport of 0..100 and content of -50..250, a shift of 80 would put the content's left
  // edge at 30, so it is cut to 50. alignMax picks the edge that small content sticks to: the
  // maximum for y, which is the top.
  auto axis = [](float s, float vMin, float vMax, float cMin, float cMax, bool alignMax) {
    if (cMax - cMin <= vMax - vMin) return alignMax ? vMax - cMax : vMin - cMin;
    if (cMin + s > vMin) s = vMin - cMin;
    if (cMax + s < vMax) s = vMax - cMax;
    return s;
  };
  return {axis(shift.x, v.xMin(), v.xMax(), c.xMin(), c.xMax(), false),
          axis(shift.y, v.yMin(), v.yMax(), c.yMin(), c.yMax(), true)};
}

void ScrollRect::ScrollBy(Vec2 delta) {
  if (!content || !content->gameObject().IsAlive()) return;
  Vec2 before = NormalizedPosition();
  Vec2 shift{horizontal ? delta.x : 0, vertical ? delta.y : 0};
  shift = Clamp(shift);
  // Clamp can return a realigning move even for a zero shift, so a locked axis has to be zeroed
  // again.
  if (!horizontal) shift.x = 0;
  if (!vertical) shift.y = 0;
  Vec3 p = content->Position();
  content->SetPosition({p.x + shift.x, p.y + shift.y, p.z});
  Vec2 after = NormalizedPosition();
  if (!(after == before)) onValueChanged.Invoke(after);
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  if (!content || !content->gameObject().IsAlive()) return;
  n = {Clamp01(n.x), Clamp01(n.y)};
  Rect v = View().WorldBounds(), c = content->WorldBounds();
  Vec2 shift{};
  // Inverts NormalizedPosition: n = 0.25 with a range of 200 and the viewport at 0 puts the
  // content's edge at -50. An axis that fits keeps its place.
  if (c.width - v.width > 0.5f) shift.x = (v.x - n.x * (c.width - v.width)) - c.x;
  if (c.height - v.height > 0.5f) shift.y = (v.y - n.y * (c.height - v.height)) - c.y;
  Vec2 before = NormalizedPosition();
  Vec3 p = content->Position();
  content->SetPosition({p.x + shift.x, p.y + shift.y, p.z});
  Vec2 after = NormalizedPosition();
  if (!(after == before)) onValueChanged.Invoke(after);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (IsActiveAndEnabled()) ScrollBy(e.delta);
}

void ScrollRect::Bind(LayoutBinder& b) {
  b.Optional("content", content);
  b.Optional("viewport", viewport);
  b.Setting("horizontal", horizontal);
  b.Setting("vertical", vertical);
}

void ScrollRect::Dump(nlohmann::json& out) const {
  Vec2 n = NormalizedPosition();
  out["normalizedPosition"] = {n.x, n.y};
}

}  // namespace engine
