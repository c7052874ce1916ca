#pragma once
// A screen canvas: the root of a UI tree. It sizes its own rectangle so that the reference
// resolution, scaled by the factor below, covers the screen; world space under it is screen units.
// Scale factor (scale with screen size): 2^lerp(log2(screen.w/ref.w), log2(screen.h/ref.h), match),
// match 0 = fit the width, 1 = fit the height.
//
// A canvas under another canvas is nested: it never fits the screen (its rectangle is the
// object's own). Without overrideSorting it is drawn and hit as part of its parent's tree; with
// it, its subtree leaves the parent's walk and takes its own place among the root canvases by
// sortingOrder, for drawing and for raycasts alike (a lifted object above an overlay).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  Vec2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 r);
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  CanvasScaleMode ScaleMode() const { return mode_; }
  void SetScaleMode(CanvasScaleMode m);
  // Canvases draw in ascending order; raycasts see the highest first.
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  // A nested canvas with its own draw and raycast order (no effect on a root canvas).
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }
  bool IsNested() const;

  float ScaleFactor() const;
  // Sets the rectangle from the screen size; the layout pass calls it.
  void FitToScreen();

  void Awake() override;
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 private:
  Vec2 reference_{1920, 1080};
  float match_ = 0;
  CanvasScaleMode mode_ = CanvasScaleMode::ScaleWithScreenSize;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

}  // namespace engine
