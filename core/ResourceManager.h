#pragma once
// Assets by resource path through the engine's loaders ("UIPanel/CommonHintPanel",
// "icon/item/10001"). Nothing (null) when there is none; no cache of its own.
#include "core/CommonInstance.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace core {

class ResourceManager : public CommonInstance<ResourceManager> {
  friend class CommonInstance<ResourceManager>;
  ResourceManager() = default;

 public:
  template <class T>
  std::shared_ptr<T> GetObj(std::string_view path) {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->GetResources().Load<T>(path) : nullptr;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetAllObj(std::string_view path) {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->GetResources().LoadAll<T>(path) : std::vector<std::shared_ptr<T>>{};
  }

  // True when a layout asset exists at the path.
  bool HasLayout(std::string_view path);
  // A fresh copy of the layout asset at `path` under `parent` (null: a scene root). Null when the
  // asset is missing or cannot be built; `error` then says why.
  engine::GameObject* InstantiateLayout(std::string_view path, engine::GameObject* parent, std::string* error);
};

}  // namespace core
