#include "engine/MeshGraphic.h"

#include "engine/ErrorBoundary.h"

#include <nlohmann/json.hpp>

namespace engine {

void MeshGraphic::Draw(const DrawCommand& base, DrawList& out) {
  if (dirty_) {
    PopulateMesh(mesh_);
    dirty_ = false;
  }
  // Indices outside the vertex list are a bug of the builder: draw nothing rather than garbage.
  for (uint32_t i : mesh_.indices)
    if (i >= mesh_.vertices.size()) return;
  if (mesh_.indices.empty()) return;
  DrawCommand& c = out.commands.emplace_back(base);
  c.kind = DrawKind::Mesh;
  c.mesh = &mesh_;
  c.meshTexture = texture_.get();
}

void MeshGraphic::Dump(nlohmann::json& out) const {
  Graphic::Dump(out);
  out["vertices"] = mesh_.vertices.size();
  out["triangles"] = mesh_.indices.size() / 3;
}

}  // namespace engine
