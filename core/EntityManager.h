#pragma once
// Closes pooled UI objects and opens plain entities from the temporary pool. Panels and views are
// opened through the panel manager instead; this is the bottom step both use.
#include "core/BoxedValue.h"
#include "core/Entity.h"
#include "core/MonoInstance.h"
#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolSingle.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/LayoutAsset.h"
#include "engine/Log.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace core {

// The pool key named like T's class; nothing (after the log line "没有定义该类型的对象池枚举"
// and the name) when the enumeration has no such member.
std::optional<ObjectPoolSingle> PoolKeyForTypeName(std::string_view name);

// T's component on `object`, or a new one bound to the object's layout data. Null (with the
// binding errors in `error`) when the layout lacks a child the class needs.
template <class T>
T* FindOrAddBoundComponent(engine::GameObject& object, std::string* error) {
  if (T* t = object.GetComponent<T>()) return t;
  T* t = object.AddComponent<T>();
  if (!engine::BindToLayout(*t, error)) {
    engine::Destroy(t);
    return nullptr;
  }
  return t;
}

class EntityManager : public MonoInstance<EntityManager> {
 public:
  // The close hook, then back to the entity's pool.
  void CloseEntity(Entity& entity);

  // A T (a component implementing Entity) from the temporary pool with `path` as its asset, as
  // the last child of `parent`, named after T, initialised with `args`. Null for a missing
  // parent, a class without pool key, a missing asset or one the class cannot bind.
  template <class T>
  T* GenerateEntity(engine::GameObject* parent, std::string_view path, const BoxedArray& args) {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<Entity, T>,
                  "GenerateEntity needs a component that is an Entity");
    if (!parent) return nullptr;
    std::string name = engine::ShortTypeName(typeid(T));
    auto key = PoolKeyForTypeName(name);
    if (!key) return nullptr;
    engine::GameObject* o = ObjectPoolManager::Instance().GetObjcectFromPool(*key, path, true);
    if (!o) return nullptr;
    o->SetParent(parent, false);
    o->SetName(name);
    std::string error;
    T* t = FindOrAddBoundComponent<T>(*o, &error);
    if (!t) {
      engine::log::Error("{}: {}", name, error);
      o->Destroy();
      return nullptr;
    }
    t->objType = *key;
    t->isTmpObj = true;
    t->obj = o;
    t->Init(args);
    return t;
  }
};

}  // namespace core
