/*
 * Converts between screen pixels and world units around the camera object's position, using one
 * scale for both axes. Nothing is cached, so a moved camera or a resized screen counts from the
 * next call.
 */
#include "engine/Camera2D.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/Scene.h"

#include <nlohmann/json.hpp>

namespace engine {

Camera2D* Camera2D::Main(const Scene& scene) {
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    std::vector<Camera2D*> found;
    scene.Root(i)->GetComponentsInChildren<Camera2D>(found);
    for (auto* c : found)
      if (c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

Camera2D* Camera2D::Main() {
  Engine* e = Engine::Current();
  return e ? Main(e->GetScene()) : nullptr;
}

float Camera2D::PixelsPerUnit() const {
  if (!(orthographicSize > 0)) return 0;
  // On a screen 1000 pixels high, a size of 5 gives 1000 / 10 = 100 pixels per unit.
  return GetEngine().ScreenSize().y / (2 * orthographicSize);
}

Vec2 Camera2D::ScreenToWorld(Vec2 screen) const {
  float ppu = PixelsPerUnit();
  Vec2 center = transform().Position().xy();
  // Without a positive scale each screen point maps to the camera's centre, which avoids a
  // division by zero and leaves WorldView with no area.
  if (ppu <= 0) return center;
  Vec2 half = GetEngine().ScreenSize() * 0.5f;
  return center + (screen - half) / ppu;
}

Vec2 Camera2D::WorldToScreen(Vec2 world) const {
  float ppu = PixelsPerUnit();
  Vec2 half = GetEngine().ScreenSize() * 0.5f;
  return half + (world - transform().Position().xy()) * ppu;
}

Rect Camera2D::WorldView() const {
  Vec2 a = ScreenToWorld({0, 0});
  Vec2 b = ScreenToWorld(GetEngine().ScreenSize());
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void Camera2D::Bind(LayoutBinder& b) { b.Setting("orthographicSize", orthographicSize); }

void Camera2D::Dump(nlohmann::json& out) const { out["orthographicSize"] = orthographicSize; }

}  // namespace engine
