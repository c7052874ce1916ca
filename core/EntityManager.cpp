/*
 * Closes pooled entities, hook first and pool second, and finds pool keys by class name, treating
 * the None member as no key at all.
 */
#include "core/EntityManager.h"

namespace core {

std::optional<ObjectPoolSingle> PoolKeyForTypeName(std::string_view name) {
  auto key = ObjectPoolSingleFromName(name);
  if (!key || *key == ObjectPoolSingle::None) {
    engine::log::Error("没有定义该类型的对象池枚举{}", name);
    return std::nullopt;
  }
  return key;
}

void EntityManager::CloseEntity(Entity& entity) {
  entity.OnClose();
  ObjectPoolManager::Instance().DisappearObjectToPool(entity.objType, entity.obj.Get(), entity.isTmpObj);
}

}  // namespace core
