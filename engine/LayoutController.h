#pragma once
// Base of components that size or place rectangles in the layout pass (layout groups, size
// fitters). The pass runs when the scene's layout is dirty: all widths first (shallow objects
// before deep ones), then all heights, so wrapped text gets its height from its final width.
#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class LayoutController : public Component {
 public:
  virtual void ApplyLayout(Axis axis) = 0;
  // Within one depth, lower runs first: size fitters (0) before groups (1).
  virtual int LayoutOrder() const { return 1; }
};

// Sizes an element reports to layout groups and fitters.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float MinSize(Axis) const { return 0; }
  virtual float PreferredSize(Axis axis) const = 0;
  virtual float FlexibleSize(Axis) const { return -1; }  // < 0: none
  // Higher priority wins when one object carries several elements (LayoutElement overrides).
  virtual int LayoutPriority() const { return 0; }
  // Takes the object out of its parent's layout group.
  virtual bool IgnoreLayout() const { return false; }
};

class GameObject;

// The size a layout gives an object: from its highest-priority layout element (LayoutElement
// values that are set, then groups, text, images); 0 when it has none.
float PreferredSizeOf(const GameObject& o, Axis axis);
float MinSizeOf(const GameObject& o, Axis axis);
float FlexibleSizeOf(const GameObject& o, Axis axis);

}  // namespace engine
