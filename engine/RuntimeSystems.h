#pragma once
// The engine's runtime systems, created together with an Engine by each backend: the main-thread
// dispatcher, the coroutine scheduler, the tween manager and the 2D trigger step, attached as
// frame systems in that order.
#include "engine/Coroutine.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Physics2D.h"
#include "engine/Tween.h"

namespace engine {

class Engine;

class RuntimeSystems {
 public:
  explicit RuntimeSystems(Engine& engine);
  ~RuntimeSystems();
  RuntimeSystems(const RuntimeSystems&) = delete;
  RuntimeSystems& operator=(const RuntimeSystems&) = delete;

  MainThreadDispatcher& Dispatcher() { return dispatcher_; }
  CoroutineScheduler& Coroutines() { return coroutines_; }
  TweenManager& Tweens() { return tweens_; }
  Physics2D& Physics() { return physics_; }

 private:
  MainThreadDispatcher dispatcher_;
  CoroutineScheduler coroutines_;
  TweenManager tweens_;
  Physics2D physics_;
  MainThreadDispatcher* previousDispatcher_ = nullptr;
};

}  // namespace engine
