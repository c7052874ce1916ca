#pragma once
// Base of everything drawn on a canvas. The engine walks each canvas in tree order (a later
// sibling above an earlier one), applies canvas-group alpha and rect clipping, and asks each
// enabled graphic to add its draw commands. Raycasts walk the same order backwards.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // `base` has the transform, corners, clip and the colour with group alpha applied; a graphic
  // fills in its kind and appends one or more commands.
  virtual void Draw(const DrawCommand& base, DrawList& out) = 0;
  // Whether a screen point hits this graphic (the rectangle by default).
  virtual bool HitTest(Vec2 screen) const;

  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 protected:
  Color color_{1, 1, 1, 1};
  bool raycastTarget_ = true;
};

}  // namespace engine
