#pragma once
// Layout groups place the active children of their object (those with a rectangle and without
// ignoreLayout), inside the padding, in child order.
//  - Vertical: top to bottom; Horizontal: left to right; both with `spacing` between children.
//  - childControlWidth/Height: the group sets the child's size from its preferred size
//    (LayoutElement, text, image, nested group); otherwise the child keeps its own size.
//  - childForceExpandWidth/Height: controlled children also share the free space (main axis) or
//    fill the inner size (cross axis). Flexible sizes (LayoutElement) share free space by weight.
//  - childAlignment places the block when it is smaller than the inner area.
//  - Grid: fixed cell size, rows filled left to right from the top, column count from the
//    constraint (flexible: as many as fit).
#include "engine/LayoutController.h"
#include "engine/Math.h"
#include "engine/TextLayout.h"

#include <vector>

namespace engine {

class GameObject;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public LayoutController, public ILayoutElement {
 public:
  ILayoutElement* AsLayoutElement() override { return this; }
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  void Bind(LayoutBinder& b) override;

 protected:
  // Children taking part, in order.
  void Collect(std::vector<GameObject*>& out) const;
  float AlignFactor(Axis axis) const;  // 0 left/top, 0.5 middle, 1 right/bottom
  // Places a child along one axis: `pos` from the left/top inner edge, `size` its extent.
  static void Place(GameObject& child, Axis axis, float pos, float size);
  mutable std::vector<GameObject*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = false, childForceExpandHeight = false;

  void ApplyLayout(Axis axis) override;
  float PreferredSize(Axis axis) const override;
  float MinSize(Axis axis) const override;
  void Bind(LayoutBinder& b) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(Axis main) : main_(main) {}
  float ChildSize(GameObject& c, Axis axis, bool preferred) const;
  bool Controls(Axis a) const { return a == Axis::Horizontal ? childControlWidth : childControlHeight; }
  bool Expands(Axis a) const { return a == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight; }
  Axis main_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Vertical) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Horizontal) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void ApplyLayout(Axis axis) override;
  float PreferredSize(Axis axis) const override;
  void Bind(LayoutBinder& b) override;
  // Columns and rows for the current children and width.
  void GridShape(size_t count, int& columns, int& rows) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to the preferred (or minimum) size of its content.
class ContentSizeFitter : public LayoutController {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void ApplyLayout(Axis axis) override;
  int LayoutOrder() const override { return 0; }
  void Bind(LayoutBinder& b) override;
};

}  // namespace engine
