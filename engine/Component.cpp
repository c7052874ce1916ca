/*
 * Reaches a component's surroundings through its owning object, passes enable changes on to the
 * scene and makes short class names. The accessors dereference owner_, which starts null, so the
 * component must be attached first.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::GetScene() const { return owner_->GetScene(); }
Engine& Component::GetEngine() const { return owner_->GetScene().GetEngine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; below, running_ keeps the scene from getting the
  // same change twice.
  if (!IsAlive() || !owner_->ActiveInHierarchy()) return;
  Scene& scene = owner_->GetScene();
  if (enabled && !running_)
    scene.EnableComponent(this);
  else if (!enabled && running_)
    scene.DisableComponent(this);
}

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

std::string ShortTypeName(const std::type_info& info) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && dem) ? dem.get() : info.name();
  // Drop template arguments and namespaces.
  if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
  // Template arguments must go first: "a::Foo<b::Bar>" becomes "a::Foo", then "Foo". In the other
  // order the last "::" would leave "Bar>".
  if (auto c = name.rfind("::"); c != std::string::npos) name = name.substr(c + 2);
  return name;
}

}  // namespace engine
