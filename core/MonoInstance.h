#pragma once
// Base of the managers that are engine components (they need the per-frame hooks or a scene
// object). `T::Instance()` returns the registered component; when there is none, or its object was
// destroyed, it first makes a scene object named after T's class and adds a T to it. Creating the
// component never initialises it; start-up calls Init explicitly. Main thread only.
//
//   class GameTimeManager : public core::MonoInstance<GameTimeManager> {
//    public:
//     void Init() override { MonoInstance::Init(); ... }
//     void Update(float dt) override { ... }
//   };
//
// T needs a public parameterless constructor (the engine's AddComponent makes it).
#include "core/InstanceRegistry.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Scene.h"

#include <stdexcept>
#include <string>

namespace core {

template <typename T>
class MonoInstance : public engine::Component {
 public:
  static T& Instance() {
    if (T* registered = Registered()) return *registered;
    engine::Engine* e = engine::Engine::Current();
    if (!e) throw std::logic_error("MonoInstance: no engine to create " + engine::ShortTypeName(typeid(T)) + " in");
    engine::GameObject* object = e->GetScene().CreateObject(engine::ShortTypeName(typeid(T)));
    object->AddComponent<T>();  // its constructor registers it
    return *Registered();
  }

  // The registered component, or null when there is none alive.
  static T* Registered() {
    MonoInstance* p = inst.Get();
    return p ? static_cast<T*>(p) : nullptr;
  }

  // Marks the manager ready. Overrides call this first; it may run more than once.
  virtual void Init() { initOk = true; }

  bool initOk = false;

 protected:
  // A component of T registers itself when it is made; the latest one wins.
  MonoInstance() {
    inst = engine::Handle<MonoInstance>(this);
    InstanceRegistry::Add(engine::ShortTypeName(typeid(T)), [] { inst.Reset(); });
  }

 private:
  static inline engine::Handle<MonoInstance> inst;
};

}  // namespace core
