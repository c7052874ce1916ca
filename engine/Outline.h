#pragma once
// A highlight around a figure: drawn behind it (put it on a node before the figure's, with the
// same rectangle), it repeats the figure's picture in `color`, shifted `OutlineWidth` x 0.2 screen
// pixels in eight directions. Width 0 draws nothing. The figure is `source`, an Image or a
// SkeletonAnimation; without one the rectangle itself is the shape.
#include "engine/Graphic.h"
#include "engine/Handle.h"

namespace engine {

class Outline : public Graphic {
 public:
  static constexpr float kPixelsPerWidth = 0.2f;

  int OutlineWidth = 0;
  Handle<Graphic> source;

  Outline() {
    color_ = Color{1.0f, 0.86f, 0.45f, 0.9f};
    raycastTarget_ = false;
  }

  void Draw(const DrawCommand& base, DrawList& out) override;
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;
};

}  // namespace engine
