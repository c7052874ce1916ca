#pragma once
// A graphic that builds its own mesh: vertices with position (local space), colour and texture
// coordinate, and triangles by vertex index. Subclasses override PopulateMesh; others fill
// Mesh() directly and call SetVerticesDirty.
#include "engine/Graphic.h"
#include "engine/Renderer.h"

#include <memory>

namespace engine {

class MeshGraphic : public Graphic {
 public:
  MeshData& Mesh() { return mesh_; }
  const MeshData& Mesh() const { return mesh_; }
  // Rebuilds the mesh before the next draw.
  void SetVerticesDirty() { dirty_ = true; }
  void SetTexture(std::shared_ptr<const Sprite> texture) { texture_ = std::move(texture); }

  void Draw(const DrawCommand& base, DrawList& out) override;
  void Dump(nlohmann::json& out) const override;

 protected:
  // Default: keeps what is in the mesh.
  virtual void PopulateMesh(MeshData& /*mesh*/) {}

 private:
  MeshData mesh_;
  std::shared_ptr<const Sprite> texture_;
  bool dirty_ = true;
};

}  // namespace engine
