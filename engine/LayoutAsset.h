#pragma once
// A layout asset: a JSON file (panels and views at "UIPanel/<TypeName>.json") describing an
// object tree. Each node:
//   {
//     "name": "Close",                       // the root defaults to the asset's file name
//     "active": true,
//     "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//              "pos": [0,0], "size": [100,50]},   // pos = anchored position, size = size delta
//     "position": [x, y, z],                 // objects without "rect"
//     "scale": [1,1,1], "rotation": [0,0,0],
//     "settings": {"layerWeight": 2, "blockTime": true},   // read by Bind() of its components
//     "fields": {"txt_name": "Content/Name", "btn_emptyClose": "Bg"},  // child references
//     "components": [{"type": "Image", "sprite": "BaseUI/bg", "color": "#FFFFFFFF"},
//                    {"type": "Button"}],
//     "children": [ ... ]
//   }
// Instantiate builds a fresh copy each time; every component is bound (LayoutBinder) before any
// of them wakes, so a missing required child fails the whole instantiation with an error naming
// the asset and the field, and nothing is left in the scene.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Component;

class LayoutAsset {
 public:
  // Parses and checks the structure; returns null and sets `error` when the file is damaged.
  static std::shared_ptr<LayoutAsset> Parse(std::string assetPath, std::string_view json, std::string* error);

  const std::string& Path() const { return path_; }
  const nlohmann::json& Root() const { return *root_; }

  // A new copy under `parent` (null: a scene root), its root as the last child. Null on error.
  GameObject* Instantiate(Scene& scene, GameObject* parent, std::string* error = nullptr) const;

 private:
  std::string path_;
  std::shared_ptr<const nlohmann::json> root_;
};

// Binds a component added after instantiation (a panel class the asset does not list) to the
// layout data of its object. False, with the errors in `error`, when a required field is missing.
bool BindToLayout(Component& component, std::string* error = nullptr);

}  // namespace engine
