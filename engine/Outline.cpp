/*
 * Draws a figure's highlight by emitting eight copies of the base draw command, each moved a
 * little in a different direction. The picture is looked up from the source on each draw, so the
 * outline follows a changing image or animation frame.
 */
#include "engine/Outline.h"

#include "engine/Image.h"
#include "engine/LayoutBinder.h"
#include "engine/SkeletonAnimation.h"

#include <nlohmann/json.hpp>

namespace engine {

void Outline::Draw(const DrawCommand& base, DrawList& out) {
  if (OutlineWidth <= 0) return;
  const Sprite* sprite = nullptr;
  if (Graphic* g = source.Get()) {
    if (auto* img = dynamic_cast<Image*>(g))
      sprite = img->GetSprite();
    else if (auto* ske = dynamic_cast<SkeletonAnimation*>(g))
      sprite = ske->CurrentSprite();
  }
  // A width of 10 gives a shift of 10 * 0.2 = 2 pixels.
  const float d = float(OutlineWidth) * kPixelsPerWidth;
  // 0.7 is close to 1/sqrt(2), so the diagonal copies move about as far as the straight ones.
  static constexpr float kDirs[8][2] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                        {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
  for (const auto& dir : kDirs) {
    DrawCommand& c = out.commands.emplace_back(base);
    c.kind = DrawKind::Image;
    c.sprite = sprite;
    c.preserveAspect = sprite != nullptr;
    const Vec2 shift{dir[0] * d, dir[1] * d};
    for (Vec2& corner : c.corners) corner = corner + shift;
    // The transform moves by the same shift as the corners, so the two keep describing the same
    // place.
    c.toScreen.tx += shift.x;
    c.toScreen.ty += shift.y;
  }
}

void Outline::Bind(LayoutBinder& b) {
  Graphic::Bind(b);
  b.Setting("outlineWidth", OutlineWidth);
  Graphic* figure = nullptr;
  b.Optional("source", figure);
  source = figure;
}

void Outline::Dump(nlohmann::json& out) const {
  Graphic::Dump(out);
  out["outlineWidth"] = OutlineWidth;
}

}  // namespace engine
