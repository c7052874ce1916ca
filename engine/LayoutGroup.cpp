/*
 * Turns minimum, preferred and flexible sizes into rectangles, one axis at a time. A size query
 * goes through Pick to the components of an object, and a group that controls its children's sizes
 * passes the query on to them, so sizes come up from nested content while ApplyLayout hands
 * positions down through Place. Measuring and placing share one children_ buffer per group,
 * gathered afresh on each call. Widths must be applied before heights, because a flexible grid
 * derives its row count from its width.
 */
#include "engine/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/LayoutElement.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Asks each live, enabled layout element for one value and keeps that of the highest priority;
// equal priorities give the larger value. The result is -1 when no element supplies one, which the
// callers clamp to 0.
template <class Get>
float Pick(const GameObject& o, Get get) {
  int bestPriority = -1000;
  float best = -1;
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    if (!c->IsAlive() || !c->Enabled()) continue;
    ILayoutElement* e = c->AsLayoutElement();
    if (!e) continue;
    float v = get(*e);
    // Unset values drop out before priorities are compared, so a LayoutElement that sets just
    // minWidth still lets a group or text of lower priority supply the preferred width.
    if (v < 0) continue;
    int p = e->LayoutPriority();
    if (p > bestPriority) {
      bestPriority = p;
      best = v;
    } else if (p == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best;
}

}  // namespace

float PreferredSizeOf(const GameObject& o, Axis axis) {
  float pref = Pick(o, [&](ILayoutElement& e) { return e.PreferredSize(axis); });
  // The minimum is a floor: preferred 40 with minimum 60 gives 60.
  return std::max({pref, MinSizeOf(o, axis), 0.f});
}

float MinSizeOf(const GameObject& o, Axis axis) {
  return std::max(Pick(o, [&](ILayoutElement& e) { return e.MinSize(axis); }), 0.f);
}

float FlexibleSizeOf(const GameObject& o, Axis axis) {
  return std::max(Pick(o, [&](ILayoutElement& e) { return e.FlexibleSize(axis); }), 0.f);
}

void LayoutElement::Bind(LayoutBinder& b) {
  b.Setting("ignoreLayout", ignoreLayout);
  b.Setting("minWidth", minWidth);
  b.Setting("minHeight", minHeight);
  b.Setting("preferredWidth", preferredWidth);
  b.Setting("preferredHeight", preferredHeight);
  b.Setting("flexibleWidth", flexibleWidth);
  b.Setting("flexibleHeight", flexibleHeight);
}

// Refills the list with raw, non-owning pointers, so it is good only while the children stay in
// place. Sibling order is kept and becomes the placing order.
void LayoutGroup::Collect(std::vector<GameObject*>& out) const {
  out.clear();
  const GameObject& self = gameObject();
  for (size_t i = 0; i < self.ChildCount(); ++i) {
    GameObject* c = self.Child(i);
    if (!c->ActiveInHierarchy() || !c->transform().IsRect()) continue;
    bool ignore = false;
    for (size_t k = 0; k < c->ComponentCount() && !ignore; ++k) {
      Component* comp = c->ComponentAt(k);
      ILayoutElement* e = comp->AsLayoutElement();
      // One enabled element asking to be ignored is enough; priority plays no part here.
      ignore = e && comp->IsAlive() && comp->Enabled() && e->IgnoreLayout();
    }
    if (!ignore) out.push_back(c);
  }
}

// Reads the anchor as a cell of a 3 by 3 table stored row by row: index 5 (middleRight) gives
// column 2, factor 1 horizontally, and row 1, factor 0.5 vertically.
float LayoutGroup::AlignFactor(Axis axis) const {
  int i = int(childAlignment);
  return axis == Axis::Horizontal ? float(i % 3) * 0.5f : float(i / 3) * 0.5f;
}

// Pins both anchors of the axis to the left or top edge, so the size delta is the child's actual
// size and does not follow the parent's. The other axis is written back as it was read, which
// keeps the result of the width pass intact during the height pass.
void LayoutGroup::Place(GameObject& child, Axis axis, float pos, float size) {
  Transform& t = child.transform();
  Vec2 mn = t.AnchorMin(), mx = t.AnchorMax(), ap = t.AnchoredPosition(), sd = t.SizeDelta();
  if (axis == Axis::Horizontal) {
    mn.x = mx.x = 0;
    // The anchored position locates the pivot, not the edge: pos 10, size 100 and pivot 0.5 give
    // 60.
    ap.x = pos + size * t.Pivot().x;
    sd.x = size;
  } else {
    mn.y = mx.y = 1;
    // Layout positions grow downward but y grows upward, hence the sign and the flipped pivot: pos
    // 10, size 40 and pivot 0.5 give -30.
    ap.y = -(pos + size * (1 - t.Pivot().y));
    sd.y = size;
  }
  t.SetAnchors(mn, mx);
  t.SetSizeDelta(sd);
  t.SetAnchoredPosition(ap);
}

void LayoutGroup::Bind(LayoutBinder& b) {
  if (auto* p = b.Find("padding")) {
    if (p->is_array() && p->size() == 4 && std::all_of(p->begin(), p->end(), [](auto& v) { return v.is_number(); })) {
      padding = {(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>(), (*p)[3].get<float>()};
    } else {
      b.Fail("padding must be [left, right, top, bottom]");
    }
  }
  std::string a;
  if (b.Setting("childAlignment", a)) {
    static const char* names[] = {"upperLeft",   "upperCenter", "upperRight",  "middleLeft", "middleCenter",
                                  "middleRight", "lowerLeft",   "lowerCenter", "lowerRight"};
    bool found = false;
    for (int i = 0; i < 9; ++i)
      if (a == names[i]) {
        // The cast relies on TextAnchor's values following the order of names, the same order
        // AlignFactor divides up.
        childAlignment = TextAnchor(i);
        found = true;
      }
    if (!found) b.Fail("unknown childAlignment '" + a + "'");
  }
}

float HorizontalOrVerticalLayoutGroup::ChildSize(GameObject& c, Axis axis, bool) const {
  if (Controls(axis)) return PreferredSizeOf(c, axis);
  return axis == Axis::Horizontal ? c.transform().Width() : c.transform().Height();
}

// The loops walk children_ while measuring children, so nothing called from them may run Collect
// on this same group. Nested groups are no problem, as each has its own buffer.
void HorizontalOrVerticalLayoutGroup::ApplyLayout(Axis axis) {
  Collect(children_);
  if (children_.empty()) return;
  Rect r = transform().GetRect();
  bool h = axis == Axis::Horizontal;
  float avail = h ? r.width - padding.left - padding.right : r.height - padding.top - padding.bottom;
  float start = h ? padding.left : padding.top;
  size_t n = children_.size();
  if (axis == main_) {
    float total = spacing * float(n - 1);
    float flexTotal = 0;
    for (GameObject* c : children_) {
      total += ChildSize(*c, axis, true);
      float flex = FlexibleSizeOf(*c, axis);
      // The weight must be computed as in the placing loop below, or the shares would not add up
      // to the free space. Expanding raises each weight to at least 1, so children without a
      // flexible size get a share too.
      if (Controls(axis)) flexTotal += Expands(axis) ? std::max(flex, 1.f) : flex;
    }
    float free = avail - total;
    bool share = free > 0 && flexTotal > 0;
    // Alignment matters only when space is left and nobody takes it. When the children overflow,
    // they start at the padding edge and run past the far side.
    float pos = start + (free > 0 && !share ? free * AlignFactor(axis) : 0);
    for (GameObject* c : children_) {
      float size = ChildSize(*c, axis, true);
      if (share) {
        float flex = FlexibleSizeOf(*c, axis);
        float w = Expands(axis) ? std::max(flex, 1.f) : flex;
        // With 300 available, sizes 50 and 100 and spacing 10, 140 is free; weights 1 and 3 add 35
        // and 105, giving 85 and 205, which fill the 300 with the gap.
        size += free * w / flexTotal;
      }
      Place(*c, axis, pos, size);
      pos += size + spacing;
    }
  } else {
    for (GameObject* c : children_) {
      float size = ChildSize(*c, axis, true);
      // Across the main axis children do not compete, so a flexible or expanded child takes the
      // whole inner size, whatever its weight, and exceeds it only to keep its minimum.
      if (Controls(axis) && (Expands(axis) || FlexibleSizeOf(*c, axis) > 0))
        size = std::max(avail, MinSizeOf(*c, axis));
      // Negative when the child is larger than the inner area: a centred child of 140 in 100
      // starts 20 before the edge and overhangs both sides equally.
      float offset = (avail - size) * AlignFactor(axis);
      Place(*c, axis, start + offset, size);
    }
  }
}

// Sums the children along the main axis and takes the largest across it; without children the
// padding alone remains.
float HorizontalOrVerticalLayoutGroup::PreferredSize(Axis axis) const {
  Collect(children_);
  bool h = axis == Axis::Horizontal;
  float pad = h ? padding.left + padding.right : padding.top + padding.bottom;
  float v = 0;
  for (GameObject* c : children_) {
    float s = ChildSize(*c, axis, true);
    v = axis == main_ ? v + s : std::max(v, s);
  }
  // The empty check also keeps the unsigned size() - 1 from wrapping round.
  if (axis == main_ && !children_.empty()) v += spacing * float(children_.size() - 1);
  return v + pad;
}

// Counts the padding alone; the children's minimum sizes do not enter it.
float HorizontalOrVerticalLayoutGroup::MinSize(Axis axis) const {
  bool h = axis == Axis::Horizontal;
  return h ? padding.left + padding.right : padding.top + padding.bottom;
}

void HorizontalOrVerticalLayoutGroup::Bind(LayoutBinder& b) {
  LayoutGroup::Bind(b);
  b.Setting("spacing", spacing);
  b.Setting("childControlWidth", childControlWidth);
  b.Setting("childControlHeight", childControlHeight);
  b.Setting("childForceExpandWidth", childForceExpandWidth);
  b.Setting("childForceExpandHeight", childForceExpandHeight);
}

void GridLayoutGroup::GridShape(size_t count, int& columns, int& rows) const {
  int n = int(count);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
  } else if (constraint == GridConstraint::FixedRowCount) {
    int r = std::max(1, constraintCount);
    // Rounds up so that every child finds a cell: 7 children in 3 rows need 3 columns.
    columns = std::max(1, (n + r - 1) / r);
  } else {
    float avail = transform().Width() - padding.left - padding.right;
    float step = cellSize.x + spacing.x;
    // A row of n cells has n - 1 gaps, so one spacing is added before dividing: width 320, cell
    // 100 and spacing 10 give 330 / 110 = 3. The small addition keeps an exact fit from rounding
    // down to one column fewer.
    columns = step > 0 ? std::max(1, int(std::floor((avail + spacing.x + 0.001f) / step))) : 1;
  }
  rows = n == 0 ? 0 : (n + columns - 1) / columns;
}

void GridLayoutGroup::ApplyLayout(Axis axis) {
  Collect(children_);
  if (children_.empty()) return;
  int cols = 1, rows = 1;
  GridShape(children_.size(), cols, rows);
  bool h = axis == Axis::Horizontal;
  Rect r = transform().GetRect();
  float avail = h ? r.width - padding.left - padding.right : r.height - padding.top - padding.bottom;
  // A single row that is not full is aligned by the columns it occupies, not by all that would
  // fit.
  int used = h ? std::min(cols, int(children_.size())) : rows;
  float cell = h ? cellSize.x : cellSize.y, sp = h ? spacing.x : spacing.y;
  float block = float(used) * cell + float(std::max(used - 1, 0)) * sp;
  // A block larger than the inner area stays at the padding edge under any alignment.
  float start = (h ? padding.left : padding.top) + std::max(avail - block, 0.f) * AlignFactor(axis);
  for (size_t k = 0; k < children_.size(); ++k) {
    // With 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
    int idx = h ? int(k) % cols : int(k) / cols;
    Place(*children_[k], axis, start + float(idx) * (cell + sp), cell);
  }
}

float GridLayoutGroup::PreferredSize(Axis axis) const {
  Collect(children_);
  int cols = 1, rows = 1;
  GridShape(children_.size(), cols, rows);
  if (axis == Axis::Horizontal) {
    int used = std::min(cols, int(children_.size()));
    return padding.left + padding.right + float(used) * cellSize.x + float(std::max(used - 1, 0)) * spacing.x;
  }
  return padding.top + padding.bottom + float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y;
}

void GridLayoutGroup::Bind(LayoutBinder& b) {
  LayoutGroup::Bind(b);
  b.Setting("cellSize", cellSize);
  b.Setting("spacing", spacing);
  std::string c;
  if (b.Setting("constraint", c)) {
    if (c == "flexible")
      constraint = GridConstraint::Flexible;
    else if (c == "fixedColumnCount")
      constraint = GridConstraint::FixedColumnCount;
    else if (c == "fixedRowCount")
      constraint = GridConstraint::FixedRowCount;
    else
      b.Fail("unknown grid constraint '" + c + "'");
  }
  b.Setting("constraintCount", constraintCount);
}

// Measures the content on its own object, such as a group beside it. Running before that group in
// the pass matters, because the group reads the rectangle set here when it places its children.
void ContentSizeFitter::ApplyLayout(Axis axis) {
  FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
  if (mode == FitMode::Unconstrained) return;
  float size = mode == FitMode::MinSize ? MinSizeOf(gameObject(), axis) : PreferredSizeOf(gameObject(), axis);
  transform().SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::Bind(LayoutBinder& b) {
  // A missing key or an unknown word leaves the mode as it was; the unknown word is also reported.
  auto read = [&](const char* key, FitMode& m) {
    std::string s;
    if (!b.Setting(key, s)) return;
    if (s == "unconstrained")
      m = FitMode::Unconstrained;
    else if (s == "minSize")
      m = FitMode::MinSize;
    else if (s == "preferredSize")
      m = FitMode::PreferredSize;
    else
      b.Fail(std::string(key) + " must be unconstrained, minSize or preferredSize");
  };
  read("horizontalFit", horizontalFit);
  read("verticalFit", verticalFit);
}

}  // namespace engine
