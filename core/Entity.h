#pragma once
// What every pooled UI object (panels and views) carries: its pool key, which pool it belongs to,
// the scene object that goes back to the pool, and the opening and closing hooks.
#include "core/BoxedValue.h"
#include "core/ObjectPoolSingle.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace core {

class Entity {
 public:
  virtual ~Entity() = default;

  ObjectPoolSingle objType = ObjectPoolSingle::None;
  bool isTmpObj = false;
  engine::Handle<engine::GameObject> obj;

  virtual void Init(const BoxedArray& args) = 0;
  virtual void OnClose() = 0;
};

}  // namespace core
