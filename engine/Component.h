#pragma once
// Component base: lifecycle hooks called by the engine.
// Awake: once, when the object is first active in the hierarchy (or at AddComponent if it is).
// OnEnable / OnDisable: whenever the component becomes active-and-enabled or stops being so.
// Start: once, before the first Update. Update / LateUpdate: every frame while active-and-enabled
// (only for classes that override them). OnDestroy: once, when destroyed (if it was awoken).
#include "engine/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class GameObject;
class Transform;
class Scene;
class Engine;
class LayoutBinder;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  const Component* AsComponent() const override { return this; }
  Transform& transform() const;
  Scene& GetScene() const;
  Engine& GetEngine() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return running_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void LateUpdate(float /*dt*/) {}
  virtual void OnDestroy() {}

  // Reads settings and child references from a layout asset (see LayoutBinder.h). Called when the
  // object is built from a layout and when a component is bound to one afterwards.
  virtual void Bind(LayoutBinder& /*binder*/) {}
  // Adds what the scene dump shows of this component (texts, images, values).
  virtual void Dump(nlohmann::json& /*out*/) const {}
  // Short class name, for logs and dumps.
  virtual std::string TypeName() const;

  // Layout sizes this component reports (texts, images, groups, LayoutElement), or null.
  virtual class ILayoutElement* AsLayoutElement() { return nullptr; }

  // Engine internal: what this component is (engine/ComponentKinds.h; worked out once).
  mutable uint32_t kinds_ = 0;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;  // OnEnable has run and OnDisable has not
  bool wantsUpdate_ = false;
  bool wantsLateUpdate_ = false;
  int updateSlot_ = -1;
  int lateUpdateSlot_ = -1;
};

namespace detail {
template <class Declarer>
constexpr bool DeclaresHook(void (Declarer::*)(float)) {
  return !std::is_same_v<Declarer, Component>;
}
}  // namespace detail

// Whether T (or a base between T and Component) overrides Update / LateUpdate; only those get
// per-frame calls. The overrides must be public.
template <class T>
constexpr bool HasUpdate() {
  return detail::DeclaresHook(&T::Update);
}
template <class T>
constexpr bool HasLateUpdate() {
  return detail::DeclaresHook(&T::LateUpdate);
}

// Demangled class name without namespaces.
std::string ShortTypeName(const std::type_info& info);

}  // namespace engine
