/*
 * Runs coroutines step by step and owns their frames from Start until they end. Start takes the
 * frame out of the Task, stores it in an entry and runs the first step; each Update then checks
 * the entry's wait and calls Resume when it is over. Stopping only marks an entry, and Prune frees
 * marked ones once no step is running. The owner's callbacks are asked before each later step, so
 * a task whose owner is gone is dropped without resuming.
 */
#include "engine/Coroutine.h"

#include "engine/Engine.h"
#include "engine/ErrorBoundary.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>

namespace engine {
namespace {

CoroutineScheduler* g_currentScheduler = nullptr;

// A wait of s seconds ends at the first update at which that much time has been counted; the
// small slack keeps sums of frame times such as 60 x 1/60 from missing the mark.
constexpr double kTimeSlack = 1e-6;

template <class F>
bool Guard(const std::string& context, const Object* subject, F&& fn) {
  return RunGuarded(context, subject, std::forward<F>(fn));
}

}  // namespace

// Frees the frame held so far, then takes over the other one. Emptying the source keeps two
// destructors from destroying the same frame.
Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Task::~Task() {
  if (h_) h_.destroy();
}

CoroutineScheduler::CoroutineScheduler() : previous_(g_currentScheduler) { g_currentScheduler = this; }

CoroutineScheduler::~CoroutineScheduler() {
  // Tasks still waiting are destroyed at their suspension point, which runs the destructors of
  // their locals; ended ones have a null handle.
  for (auto& e : entries_) {
    if (e->handle) e->handle.destroy();
  }
  if (g_currentScheduler == this) g_currentScheduler = previous_;
}

CoroutineScheduler* CoroutineScheduler::Current() { return g_currentScheduler; }

void CoroutineScheduler::Attach(Engine& engine, int order) {
  // Expires together with token_ when the scheduler dies, which turns the callback left in the
  // engine into a no-op.
  std::weak_ptr<int> alive = token_;
  SetFrameClock([&engine] { return engine.GetTime().FrameCount(); });
  engine.AddFrameSystem("coroutines", order, [this, alive](float dt, float udt) {
    if (alive.lock()) Update(dt, udt);
  });
}

CoroutineHandle CoroutineScheduler::Start(Component& owner, Task task, std::string context) {
  CoroutineOwner o;
  o.key = &owner;
  o.subject = &owner;
  // Holds the life token itself, so it can be asked after the owner has been destroyed.
  o.alive = [life = owner.LifeToken()] { return life->alive; };
  o.active = [&owner] { return owner.gameObject().ActiveInHierarchy(); };
  return Start(std::move(o), std::move(task), std::move(context));
}

CoroutineHandle CoroutineScheduler::Start(GameObject& owner, Task task, std::string context) {
  CoroutineOwner o;
  o.key = &owner;
  o.subject = &owner;
  o.alive = [life = owner.LifeToken()] { return life->alive; };
  o.active = [&owner] { return owner.ActiveInHierarchy(); };
  return Start(std::move(o), std::move(task), std::move(context));
}

// alive must be asked first: the active callbacks set above hold a plain reference to the owner,
// usable only while it lives. A callback that is not set counts as yes.
bool CoroutineScheduler::OwnerGone(const Entry& e) {
  if (e.owner.alive && !e.owner.alive()) return true;
  return e.owner.active && !e.owner.active();
}

// Runs one step, up to the next co_await or the end. While depth_ is above zero Prune does
// nothing, so a task can stop itself without its running frame being destroyed; the stopped flag
// is acted on here once the step returns.
bool CoroutineScheduler::Resume(Entry& e) {
  e.running = true;
  ++depth_;
  bool ok = Guard(e.context, e.owner.subject, [&] { e.handle.resume(); });
  --depth_;
  e.running = false;
  if (!ok || e.handle.done() || e.stopped) {
    e.handle.destroy();
    e.handle = {};
    e.stopped = true;
    return false;
  }
  // A fresh wait begins: no time counted yet, stamped with the current frame.
  e.waited = 0;
  e.since = Frame();
  return true;
}

CoroutineHandle CoroutineScheduler::Start(CoroutineOwner owner, Task task, std::string context) {
  auto h = task.Release();
  if (!h) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = std::move(owner);
  entry->handle = h;
  entry->context = std::move(context);
  // The task has not run at all yet, because its initial suspend holds it; the released handle
  // must be destroyed by hand.
  if (OwnerGone(*entry)) {
    log::Warn("{} not started: its owner is destroyed or inactive", entry->context);
    h.destroy();
    return {};
  }
  // Entries live on the heap, so this reference survives the list growing when the step starts
  // further tasks.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  CoroutineHandle handle{e.id};
  // An ended task leaves a stopped entry behind, which the next Prune removes.
  if (!Resume(e)) return {};
  return handle;
}

int64_t CoroutineScheduler::Frame() const { return clock_ ? clock_() : frame_; }

void CoroutineScheduler::SetFrameClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

void CoroutineScheduler::Update(float dt, float unscaledDt) {
  if (!clock_) ++frame_;
  const int64_t frame = Frame();
  // Negative or NaN steps count as zero, so a wait never runs backwards.
  const double scaled = dt > 0 ? dt : 0;
  const double unscaled = unscaledDt > 0 ? unscaledDt : 0;
  // Tasks started during this pass wait for the next one.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    if (OwnerGone(e)) {
      e.stopped = true;
      continue;
    }
    // With WaitForSeconds(0.5) begun in frame 5 and steps of 0.25, frame 5 is skipped, frame 6
    // counts 0.25 and frame 7 reaches 0.5 and resumes.
    if (e.since >= frame) continue;  // the wait began in this frame
    auto& w = e.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      // None is what remains after a step that suspended on some other awaiter; it resumes in the
      // next frame.
      case CoroutineWait::Kind::None:
      case CoroutineWait::Kind::Frame: ready = true; break;
      case CoroutineWait::Kind::Seconds:
        e.waited += scaled;
        ready = e.waited + kTimeSlack >= w.seconds;
        break;
      case CoroutineWait::Kind::UnscaledSeconds:
        e.waited += unscaled;
        ready = e.waited + kTimeSlack >= w.seconds;
        break;
      case CoroutineWait::Kind::Until:
        // A condition that throws ends the task; an empty one counts as fulfilled.
        if (!Guard(e.context + " (wait condition)", e.owner.subject, [&] { ready = !w.until || w.until(); })) {
          e.stopped = true;
          continue;
        }
        break;
      case CoroutineWait::Kind::Async: ready = !w.done || w.done->load(); break;
    }
    if (!ready) continue;
    // Cleared before resuming, since the step writes its next wait into this same object.
    w = CoroutineWait{};
    Resume(e);
  }
  Prune();
}

void CoroutineScheduler::Prune() {
  // A step may be executing inside one of these frames, and Update may be walking the list.
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
    if (!e->stopped) return false;
    if (e->handle) e->handle.destroy();
    return true;
  });
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
  for (auto& e : entries_) {
    // Ids start at 1, so an empty handle matches nothing.
    if (e->id == handle.id) return !e->stopped && !OwnerGone(*e);
  }
  return false;
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
  for (auto& e : entries_) {
    if (e->id == handle.id) e->stopped = true;
  }
  Prune();
}

// Returns how many tasks it newly stopped; those already marked are not counted.
int CoroutineScheduler::StopAll(const void* ownerKey) {
  int n = 0;
  for (auto& e : entries_) {
    if (!e->stopped && e->owner.key == ownerKey) {
      e->stopped = true;
      ++n;
    }
  }
  Prune();
  return n;
}

size_t CoroutineScheduler::RunningCount() const {
  size_t n = 0;
  // Tasks whose owner is gone are left out even before Update has marked them.
  for (auto& e : entries_) n += (!e->stopped && !OwnerGone(*e)) ? 1 : 0;
  return n;
}

}  // namespace engine
