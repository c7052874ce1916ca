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
//
// Shared looks and parts (resolved once, when the asset is read):
//   - a component entry may name a style, {"type": "Text", "style": "Text.Title", "text": "设置"}:
//     the style's settings fill in what the entry does not set (LayoutStyles.h); colours may be
//     palette names ("@paper") and "fontSize" a font-scale name ("title");
//   - a node may use a shared sub-layout, {"use": "UIPanel/Common/TitleBar", "name": "Title"}:
//     the node becomes a copy of that asset's tree with the node's own keys laid over it:
//     "name", "active", "position", "scale", "rotation" replace; "rect", "settings" and "fields"
//     replace key by key; a component entry replaces the keys of the sub-layout's first
//     component of the same type, or is added; "children" are added after the sub-layout's;
//     "set": {"Label": {...}, "Close/Icon": {...}} lays a node over the descendant at that path
//     (the same rules). A node without "name" takes the sub-layout's, or the last part of the
//     path. Sub-layouts may use others, but not themselves.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Component;

class LayoutStyles;
class LayoutAsset;

// Where an asset finds its styles and the sub-layouts it uses.
struct LayoutSources {
  std::shared_ptr<const LayoutStyles> styles;                                      // null: a style named is an error
  std::function<std::shared_ptr<const LayoutAsset>(const std::string& path)> use;  // null: "use" is an error
};

class LayoutAsset {
 public:
  // Parses and checks the structure and resolves styles and sub-layouts; returns null and sets
  // `error` when the file is damaged or names a style or sub-layout that does not exist.
  static std::shared_ptr<LayoutAsset> Parse(std::string assetPath, std::string_view json, std::string* error,
                                            const LayoutSources* sources = nullptr);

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
