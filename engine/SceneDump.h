#pragma once
// The live scene tree as JSON, for scenarios and debugging. One node per object:
//   {"name", "active", "pos": [x, y] (screen, the pivot), "size": [w, h] (rects),
//    "components": [{"type": "Text", "text": ..., ...}], "children": [...]}
// With activeOnly, inactive objects (and their subtrees) are left out.
#include <nlohmann/json.hpp>

namespace engine {

class Scene;
class GameObject;

nlohmann::json DumpScene(const Scene& scene, bool activeOnly = true);
nlohmann::json DumpObject(const GameObject& object, bool activeOnly = true);
// The dump entries of every component on one object, merged into one object (for expectations).
nlohmann::json DumpComponentValues(const GameObject& object);

}  // namespace engine
