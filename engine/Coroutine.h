#pragma once
// Resumable tasks on the main thread (C++20 coroutines).
//
//   engine::Task Flash(Image* img) {
//     co_await engine::WaitForSeconds(1.f);         // scaled time
//     co_await engine::WaitForSecondsUnscaled(0.5f);
//     co_await engine::NextFrame();
//     co_await engine::WaitUntil([&] { return ready; });
//     co_await op;                                  // an AsyncOperation
//   }
//   CoroutineHandle h = CoroutineScheduler::Current()->Start(component, Flash(img));
//
// Start runs the task at once up to its first co_await. A wait counts only the frames after the
// one in which it began: NextFrame resumes in the next update, WaitForSeconds(s) in the first
// update at which s seconds have passed since then. Each step runs in the error boundary; a task
// that throws is logged and ends.
//
// Every task has an owner. It ends without resuming once its owner is destroyed or is no longer
// active in the hierarchy (returned to the pool), and can be stopped by handle or all of an
// owner's at once. Keep references captured by a task valid while its owner lives.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class CoroutineScheduler;
class GameObject;
class Component;
class Engine;
class Object;

// What a suspended task waits for.
struct CoroutineWait {
  enum class Kind { None, Frame, Seconds, UnscaledSeconds, Until, Async };
  Kind kind = Kind::None;
  double seconds = 0;
  std::function<bool()> until;
  std::shared_ptr<const std::atomic<bool>> done;
};

// The return type of a coroutine function.
class Task {
 public:
  struct promise_type {
    CoroutineWait wait;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { throw; }  // reaches the error boundary around the step
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task(Task&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

 private:
  friend class CoroutineScheduler;
  explicit Task(Handle h) : h_(h) {}
  Handle Release() {
    auto h = h_;
    h_ = {};
    return h;
  }
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  CoroutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {{CoroutineWait::Kind::Frame, 0, {}, {}}}; }
inline detail::WaitAwaiter WaitForSeconds(float s) { return {{CoroutineWait::Kind::Seconds, s, {}, {}}}; }
inline detail::WaitAwaiter WaitForSecondsUnscaled(float s) {
  return {{CoroutineWait::Kind::UnscaledSeconds, s, {}, {}}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {{CoroutineWait::Kind::Until, 0, std::move(condition), {}}};
}

// An operation that finishes later, possibly on another thread (a request, a load). The task that
// awaits it resumes in the first update after Finish(). Copies share one state.
class AsyncOperation {
 public:
  AsyncOperation() : done_(std::make_shared<std::atomic<bool>>(false)) {}
  void Finish() { done_->store(true); }
  bool IsDone() const { return done_->load(); }
  detail::WaitAwaiter operator co_await() const { return {{CoroutineWait::Kind::Async, 0, {}, done_}}; }

 private:
  std::shared_ptr<std::atomic<bool>> done_;
};

struct CoroutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const CoroutineHandle&) const = default;
};

// Who a task belongs to: an identity, whether it still exists and whether it is active.
struct CoroutineOwner {
  const void* key = nullptr;
  std::function<bool()> alive;
  std::function<bool()> active;
  const Object* subject = nullptr;  // named in error reports
};

class CoroutineScheduler {
 public:
  // Frame-system order inside the Engine (after the dispatcher, before tweens).
  static constexpr int kFrameOrder = 200;

  CoroutineScheduler();
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // The most recently constructed live scheduler (null when none).
  static CoroutineScheduler* Current();

  // Starts `task` for an owner. An owner that is gone or inactive starts nothing (a warning, and
  // an empty handle). Returns an empty handle too when the task ends before its first wait.
  CoroutineHandle Start(CoroutineOwner owner, Task task, std::string context = "coroutine");
  // Owned by a component: ends when the component is destroyed or its object leaves the active
  // hierarchy (disabling the component alone does not end it).
  CoroutineHandle Start(Component& owner, Task task, std::string context = "coroutine");
  // Owned by a scene object: ends when it is destroyed or no longer active in the hierarchy.
  CoroutineHandle Start(GameObject& owner, Task task, std::string context = "coroutine");

  // Runs Update as the Engine frame system "coroutines" and stamps waits with the engine's frame
  // count. The scheduler may die before or after the engine.
  void Attach(Engine& engine, int order = kFrameOrder);

  // Advances the waits and resumes the tasks whose wait is over, in the order they started.
  // One call is one frame.
  void Update(float dt, float unscaledDt);
  // The frame number a wait is stamped with. Without a clock each Update begins a new frame (code
  // between two updates belongs to the earlier frame); inside an Engine the clock is the engine's
  // frame count, so a task started during a frame's Update resumes at the earliest next frame.
  void SetFrameClock(std::function<int64_t()> clock);

  bool IsRunning(CoroutineHandle handle) const;
  // Stopping is safe from inside a task, its own included (it ends at its next wait).
  void Stop(CoroutineHandle handle);
  int StopAll(const void* ownerKey);
  size_t RunningCount() const;

 private:
  struct Entry {
    uint64_t id;
    CoroutineOwner owner;
    Task::Handle handle;
    std::string context;
    double waited = 0;
    int64_t since = 0;  // frame in which the wait began
    bool stopped = false;
    bool running = false;
  };
  bool Resume(Entry& e);  // false when the task has ended
  static bool OwnerGone(const Entry& e);
  void Prune();
  int64_t Frame() const;

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  int64_t frame_ = 0;
  std::function<int64_t()> clock_;
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
  int depth_ = 0;  // > 0 while resuming tasks
  CoroutineScheduler* previous_ = nullptr;
};

}  // namespace engine
