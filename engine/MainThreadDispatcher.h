#pragma once
// Work handed to the main thread: any thread may Post a callback; the main thread drains the queue
// once per frame. Each callback runs in the error boundary, so one that throws is logged and the
// rest still run. Callbacks posted while the queue drains run on the next drain, in posting order.
// The dispatcher must outlive every thread that posts to it.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Engine;

class MainThreadDispatcher {
 public:
  using Callback = std::function<void()>;
  // Frame-system order inside the Engine: first among the runtime systems, so work that arrived
  // from other threads is seen by this frame's coroutines and tweens.
  static constexpr int kFrameOrder = 100;

  // Drains once per frame as the Engine frame system "dispatcher". The dispatcher may die before
  // or after the engine.
  void Attach(Engine& engine, int order = kFrameOrder);

  // The process-wide dispatcher, set at start-up; SDK and network threads post through it.
  static void SetCurrent(MainThreadDispatcher* dispatcher);
  static MainThreadDispatcher* Current();

  // Thread-safe. `context` names the callback in the log if it throws.
  void Post(Callback callback, std::string context = "dispatched callback");
  // Main thread: runs the callbacks queued before this call; returns how many ran (thrown ones
  // included).
  size_t Drain();
  size_t Pending() const;
  // Drops what is queued without running it.
  void Clear();

 private:
  struct Item {
    Callback callback;
    std::string context;
  };
  mutable std::mutex mutex_;
  std::vector<Item> queue_;
  std::vector<Item> running_;
  bool draining_ = false;
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace engine
