/*
 * Collects callbacks under a mutex and runs them in batches when the frame system calls Drain.
 * Drain swaps the queue into a second vector and releases the lock before running anything, so a
 * callback can Post without deadlocking. The draining flag and the running batch have no lock,
 * which is why Drain must stay on one thread.
 */
#include "engine/MainThreadDispatcher.h"

#include "engine/Engine.h"
#include "engine/ErrorBoundary.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<MainThreadDispatcher*> g_currentDispatcher{nullptr};
}

void MainThreadDispatcher::SetCurrent(MainThreadDispatcher* dispatcher) { g_currentDispatcher.store(dispatcher); }
MainThreadDispatcher* MainThreadDispatcher::Current() { return g_currentDispatcher.load(); }

void MainThreadDispatcher::Attach(Engine& engine, int order) {
  engine.AddFrameSystem("dispatcher", order, [this, alive = std::weak_ptr<int>(token_)](float, float) {
    // The token expires with the dispatcher, so a frame system that outlives it does not touch a
    // dead `this`.
    if (alive.lock()) Drain();
  });
}

void MainThreadDispatcher::Post(Callback callback, std::string context) {
  if (!callback) return;
  std::lock_guard lock(mutex_);
  queue_.push_back({std::move(callback), std::move(context)});
}

size_t MainThreadDispatcher::Drain() {
  if (draining_) return 0;  // a callback that drains again waits for the next frame
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return 0;
    running_.swap(queue_);
  }
  draining_ = true;
  size_t ran = 0;
  for (auto& item : running_) {
    ++ran;
    RunGuarded(item.context, item.callback);
  }
  running_.clear();
  draining_ = false;
  return ran;
}

size_t MainThreadDispatcher::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void MainThreadDispatcher::Clear() {
  std::lock_guard lock(mutex_);
  // A batch that Drain has already swapped out still runs to its end.
  queue_.clear();
}

}  // namespace engine
