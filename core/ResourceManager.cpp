/*
 * Finds and instantiates layout assets through the current engine. With no engine running, both
 * methods report failure instead of dereferencing null, and the error text is optional throughout.
 */
#include "core/ResourceManager.h"

#include "engine/LayoutAsset.h"
#include "engine/Scene.h"

namespace core {

bool ResourceManager::HasLayout(std::string_view path) {
  engine::Engine* e = engine::Engine::Current();
  return e && e->GetResources().Exists<engine::LayoutAsset>(path);
}

engine::GameObject* ResourceManager::InstantiateLayout(std::string_view path, engine::GameObject* parent,
                                                       std::string* error) {
  engine::Engine* e = engine::Engine::Current();
  if (!e) {
    if (error) *error = "no engine";
    return nullptr;
  }
  // The local shared pointer keeps the asset alive while it is being instantiated.
  auto asset = e->GetResources().Load<engine::LayoutAsset>(path);
  if (!asset) {
    if (error) *error = "no layout asset at " + std::string(path);
    return nullptr;
  }
  return asset->Instantiate(e->GetScene(), parent, error);
}

}  // namespace core
