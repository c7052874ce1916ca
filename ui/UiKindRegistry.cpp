/*
 * Keeps the table of panel and view kinds by class name, and completes the attaching of a
 * component by binding it to its layout.
 */
#include "ui/UiKindRegistry.h"

#include "engine/GameObject.h"
#include "engine/LayoutAsset.h"
#include "engine/Log.h"

#include <algorithm>
#include <map>
#include <memory>

namespace ui {
namespace {

std::map<std::string, UiKind, std::less<>>& kinds() {
  // Created on first call, since registrations run from static initialisers of several files in no
  // fixed order. It is not deleted, so it outlasts other statics at exit.
  static auto* m = new std::map<std::string, UiKind, std::less<>>;
  return *m;
}

}  // namespace

bool UiKindRegistry::Add(UiKind kind) {
  if (kind.key == core::ObjectPoolSingle::None) {
    engine::log::Error("没有定义该类型的对象池枚举{}", kind.name);
    return false;
  }
  // A second kind of the same name is refused and the first one stays.
  auto [it, added] = kinds().emplace(kind.name, kind);
  if (!added) engine::log::Error("UI kind {} registered twice", kind.name);
  return added;
}

const UiKind* UiKindRegistry::Find(std::string_view name) {
  auto it = kinds().find(name);
  return it == kinds().end() ? nullptr : &it->second;
}

std::vector<const UiKind*> UiKindRegistry::All() {
  std::vector<const UiKind*> out;
  for (auto& [name, k] : kinds()) out.push_back(&k);
  return out;
}

namespace detail {

bool AttachFailed(engine::GameObject& /*object*/, engine::Component* added, std::string* error) {
  // True means failure: the component is then destroyed, so that it does not stay on the object
  // unbound.
  if (engine::BindToLayout(*added, error)) return false;
  engine::Destroy(added);
  return true;
}

}  // namespace detail
}  // namespace ui
