#pragma once
// Overrides the sizes layout groups see for this object; values below 0 are unset.
// ignoreLayout takes the object out of its parent's layout group.
#include "engine/Component.h"
#include "engine/LayoutController.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  float MinSize(Axis a) const override { return a == Axis::Horizontal ? minWidth : minHeight; }
  float PreferredSize(Axis a) const override { return a == Axis::Horizontal ? preferredWidth : preferredHeight; }
  float FlexibleSize(Axis a) const override { return a == Axis::Horizontal ? flexibleWidth : flexibleHeight; }
  int LayoutPriority() const override { return 1; }
  bool IgnoreLayout() const override { return ignoreLayout; }
  ILayoutElement* AsLayoutElement() override { return this; }
  void Bind(LayoutBinder& b) override;
};

}  // namespace engine
