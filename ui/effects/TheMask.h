#pragma once
// A UI graphic covering its whole rectangle in its colour except a hole with rounded corners
// around another element (inner_trans). The corner radius is the hole's width / Radius, at most
// half the width; each corner is a fan of TriangleNum triangles. With realtimeRefresh the hole
// follows the element every frame; otherwise it is measured when the object wakes (and by
// CalcBounds). The mesh has 4n + 16 vertices and 4n + 8 triangles (n = TriangleNum), or 8 and 2
// without ShowHollowOut.
#include "engine/MeshGraphic.h"

#include <vector>

namespace engine {
class Transform;
}

namespace ui {

class TheMask : public engine::MeshGraphic {
 public:
  float Radius = 10;
  int32_t TriangleNum = 6;
  engine::Transform* inner_trans = nullptr;
  engine::Transform* outer_trans = nullptr;
  engine::Vec2 inner_rt{}, inner_lb{}, outer_rt{}, outer_lb{};
  bool realtimeRefresh = false;
  bool ShowHollowOut = true;

  // Measures the hole (relative to this rectangle) and this rectangle; nothing without inner_trans.
  void CalcBounds();
  // One corner vertex: position (x, y), texture coordinate (x / tw + 0.5, y / th + 0.5).
  static void AddVert(engine::Vec2 p, float tw, float th, engine::MeshData& vh, const engine::MeshVertex& tmpl);
  static std::vector<engine::Vec2> GetTextureUVS(const std::vector<engine::Vec2>& points, float tw, float th);

  void Awake() override;
  void Update(float dt) override;
  void Bind(engine::LayoutBinder& b) override;
  // Builds the mesh now (the engine does it before drawing a dirty graphic).
  void Rebuild() { PopulateMesh(Mesh()); }

 protected:
  void PopulateMesh(engine::MeshData& vh) override;
};

}  // namespace ui
