#pragma once
// Orthographic world camera: it looks at its object's world position and shows
// 2 x orthographicSize world units from the bottom of the screen to the top (the width follows
// the screen's aspect). Screen points are pixels with the origin at the bottom-left corner.
// The camera does not turn or zoom with its object's rotation or scale.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;

class Camera2D : public Component {
 public:
  float orthographicSize = 5;

  // The first active and enabled camera of the scene, in tree order (null when none).
  static Camera2D* Main(const Scene& scene);
  // Same, in the current engine's scene.
  static Camera2D* Main();

  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  // Screen pixels per world unit (0 when the size is not positive).
  float PixelsPerUnit() const;
  // The world rectangle on screen.
  Rect WorldView() const;

  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;
};

}  // namespace engine
