/*
 * Attaches the runtime systems to an engine and makes its dispatcher current, restoring the
 * previous one on destruction if its own is still current.
 */
#include "engine/RuntimeSystems.h"

namespace engine {

RuntimeSystems::RuntimeSystems(Engine& engine) : previousDispatcher_(MainThreadDispatcher::Current()) {
  dispatcher_.Attach(engine);
  coroutines_.Attach(engine);
  tweens_.Attach(engine);
  physics_.Attach(engine);
  MainThreadDispatcher::SetCurrent(&dispatcher_);
}

RuntimeSystems::~RuntimeSystems() {
  if (MainThreadDispatcher::Current() == &dispatcher_) MainThreadDispatcher::SetCurrent(previousDispatcher_);
}

}  // namespace engine
