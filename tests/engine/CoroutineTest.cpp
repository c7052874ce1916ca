/*
 * Drives coroutine tasks by hand through a CoroutineScheduler and checks when they resume and when
 * they end. Start runs a task up to its first wait, and each Update, given game time and real
 * time, resumes those whose wait is over. Before resuming a task the scheduler asks its owner
 * whether it is alive and active, and drops the task if not. The first tests use a fake owner with
 * two flags; the last attaches the scheduler to an engine and uses scene objects and a component.
 */
#include "engine/Coroutine.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

using engine::AsyncOperation;
using engine::CoroutineHandle;
using engine::CoroutineOwner;
using engine::CoroutineScheduler;
using engine::Task;

namespace {

struct FakeOwner {
  bool alive = true;
  bool active = true;
  CoroutineOwner Owner() {
    // The callbacks read the flags when they are called, so a flag changed after Start affects
    // tasks already running. They hold this, so the FakeOwner must stay in place while they are in
    // use. Its address identifies the owner to StopAll.
    return {this, [this] { return alive; }, [this] { return active; }};
  }
};

// Counts how many task frames were destroyed (their locals ran their destructors).
struct Tracker {
  int* destroyed;
  ~Tracker() { ++*destroyed; }
};

// The coroutine frame keeps references, so log and destroyed must outlive the task.
Task Steps(std::vector<std::string>& log, int& destroyed) {
  // Lives in the coroutine frame, so its destructor runs when the body ends and also when a
  // suspended task is destroyed.
  Tracker t{&destroyed};
  log.push_back("start");
  co_await engine::NextFrame();
  log.push_back("frame");
  co_await engine::WaitForSeconds(1.f);
  log.push_back("1s");
  co_await engine::WaitForSecondsUnscaled(0.5f);
  log.push_back("0.5s unscaled");
  log.push_back("end");
}

}  // namespace

TEST(Coroutine, WaitsCountOnlyTheFramesAfterTheyBegan) {
  CoroutineScheduler scheduler;
  FakeOwner owner;
  std::vector<std::string> log;
  int destroyed = 0;
  CoroutineHandle h = scheduler.Start(owner.Owner(), Steps(log, destroyed));
  EXPECT_EQ(log, (std::vector<std::string>{"start"})) << "Start runs up to the first wait";
  ASSERT_TRUE(scheduler.IsRunning(h));

  scheduler.Update(1.f / 60, 1.f / 60);
  EXPECT_EQ(log.back(), "frame");
  // The one-second wait began inside the update above, whose own 1/60 s does not count. These 59
  // updates therefore bring it to 59/60 s, and the next one completes it.
  for (int i = 1; i < 60; ++i) scheduler.Update(1.f / 60, 1.f / 60);
  EXPECT_EQ(log.back(), "frame") << "59 frames are not yet a second";
  scheduler.Update(1.f / 60, 1.f / 60);
  EXPECT_EQ(log.back(), "1s");

  scheduler.Update(0.f, 0.25f);  // game time paused, real time runs
  EXPECT_EQ(log.back(), "1s");
  // The second 0.25 s of real time completes the 0.5 s unscaled wait, although game time has not
  // moved.
  scheduler.Update(0.f, 0.25f);
  EXPECT_EQ(log.back(), "end");
  EXPECT_FALSE(scheduler.IsRunning(h));
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(scheduler.RunningCount(), 0u);

  // A scaled wait does not move while game time is paused.
  auto paused = [](bool& done) -> Task {
    co_await engine::WaitForSeconds(0.1f);
    done = true;
  };
  bool done = false;
  scheduler.Start(owner.Owner(), paused(done));
  // Ten seconds of real time pass with no game time; then 0.1 s of game time alone is enough.
  for (int i = 0; i < 10; ++i) scheduler.Update(0.f, 1.f);
  EXPECT_FALSE(done);
  scheduler.Update(0.1f, 0.1f);
  EXPECT_TRUE(done);
}

TEST(Coroutine, WaitsForAConditionOrAnOperationFinishedOnAnotherThread) {
  CoroutineScheduler scheduler;
  FakeOwner owner;
  AsyncOperation op;
  bool ready = false;
  std::vector<std::string> log;
  // Everything comes in as a parameter, because parameters are kept in the coroutine frame while
  // captures would stay in the lambda object. The op parameter is a copy that shares its state
  // with the other copies.
  auto task = [](AsyncOperation op, bool& ready, std::vector<std::string>& log) -> Task {
    co_await engine::WaitUntil([&] { return ready; });
    log.push_back("ready");
    co_await op;
    log.push_back("loaded");
  };
  scheduler.Start(owner.Owner(), task(op, ready, log));
  scheduler.Update(0.1f, 0.1f);
  EXPECT_TRUE(log.empty());
  ready = true;
  scheduler.Update(0.1f, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"ready"}));
  scheduler.Update(0.1f, 0.1f);
  // The thread finishes its own copy of the operation. The join makes sure that has happened
  // before the check below, which shows that finishing does not resume the task; only the next
  // Update does.
  std::thread([op]() mutable { op.Finish(); }).join();
  EXPECT_EQ(log.size(), 1u);
  // No time passes here, so the resume depends on the finished operation alone.
  scheduler.Update(0.f, 0.f);
  EXPECT_EQ(log, (std::vector<std::string>{"ready", "loaded"}));
}

TEST(Coroutine, StopsWhenItsOwnerIsDestroyedOrInactiveOrWhenStopped) {
  auto forever = [](int& steps, int& destroyed) -> Task {
    Tracker t{&destroyed};
    for (;;) {
      ++steps;
      co_await engine::NextFrame();
    }
  };
  CoroutineScheduler scheduler;
  FakeOwner destroyedOwner, pooledOwner, other;
  int steps[5] = {}, destroyed = 0;
  scheduler.Start(destroyedOwner.Owner(), forever(steps[0], destroyed));
  scheduler.Start(pooledOwner.Owner(), forever(steps[1], destroyed));
  CoroutineHandle byHandle = scheduler.Start(other.Owner(), forever(steps[2], destroyed));
  scheduler.Start(other.Owner(), forever(steps[3], destroyed));
  scheduler.Start(other.Owner(), forever(steps[4], destroyed));
  scheduler.Update(0.1f, 0.1f);
  // One step ran inside Start and one in the Update.
  for (int s : steps) ASSERT_EQ(s, 2);

  destroyedOwner.alive = false;
  pooledOwner.active = false;
  scheduler.Stop(byHandle);
  EXPECT_EQ(destroyed, 1) << "a stopped task ends at once";
  scheduler.Update(0.1f, 0.1f);
  // The tasks of the dead and the inactive owner go only in this Update, which adds two to the one
  // stopped by handle.
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(steps[0], 2);
  EXPECT_EQ(steps[1], 2);
  EXPECT_EQ(steps[2], 2);
  // Stopping one task by its handle leaves the owner's other tasks running.
  EXPECT_EQ(steps[3], 3);

  pooledOwner.active = true;  // reactivated: the task does not come back
  scheduler.Update(0.1f, 0.1f);
  EXPECT_EQ(steps[1], 2);
  // Only the last two tasks of this owner are left; the one stopped by handle is not counted
  // again.
  EXPECT_EQ(scheduler.StopAll(&other), 2);
  EXPECT_EQ(destroyed, 5);
  EXPECT_EQ(scheduler.RunningCount(), 0u);

  // An inactive owner starts nothing.
  int never = 0;
  pooledOwner.active = false;
  // The returned handle tests false, and the body does not run even to its first wait.
  EXPECT_FALSE(scheduler.Start(pooledOwner.Owner(), forever(never, destroyed)));
  EXPECT_EQ(never, 0);
}

TEST(Coroutine, ATaskMayStopItselfOrAnotherAndAThrowEndsOnlyThatTask) {
  int errors = 0;
  // The sink gets the address of errors as its last argument, so it must be removed before errors
  // goes out of scope.
  engine::log::SetTestSink(
      [](engine::log::Level level, std::string_view, void* n) {
        if (level >= engine::log::Level::Error) ++*static_cast<int*>(n);
      },
      &errors);
  CoroutineScheduler scheduler;
  FakeOwner owner;
  CoroutineHandle self, victim;
  int selfSteps = 0, victimSteps = 0, after = 0;
  auto stopper = [](CoroutineScheduler& s, CoroutineHandle& self, CoroutineHandle& victim, int& n) -> Task {
    // Start returns the handle only after the first run, so the task waits a frame before it reads
    // self and victim. They are references for the same reason: they are assigned after the task
    // has been created.
    co_await engine::NextFrame();
    ++n;
    s.Stop(victim);
    // The task is running at this moment, so the call returns into it and it goes on to the next
    // wait. The second increment is never reached, which keeps selfSteps at 1.
    s.Stop(self);
    co_await engine::NextFrame();
    ++n;
  };
  auto counter = [](int& n) -> Task {
    for (;;) {
      co_await engine::NextFrame();
      ++n;
    }
  };
  auto thrower = [](int& after) -> Task {
    co_await engine::NextFrame();
    throw std::runtime_error("bad step");
    ++after;
  };
  // Started ahead of the counter, so its Stop reaches the victim before the victim's turn in the
  // first update.
  self = scheduler.Start(owner.Owner(), stopper(scheduler, self, victim, selfSteps));
  scheduler.Start(owner.Owner(), thrower(after));
  victim = scheduler.Start(owner.Owner(), counter(victimSteps));
  scheduler.Update(0.1f, 0.1f);
  scheduler.Update(0.1f, 0.1f);
  engine::log::SetTestSink(nullptr, nullptr);
  EXPECT_EQ(selfSteps, 1);
  EXPECT_EQ(victimSteps, 0) << "stopped before its turn in the same update";
  EXPECT_EQ(after, 0);
  // The exception does not escape from Update; it is logged as one error and the other tasks still
  // get their turn.
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(scheduler.RunningCount(), 0u);
}

// ---- owners in the scene ----

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

Task CountFrames(int& frames, int& destroyed) {
  Tracker t{&destroyed};
  for (;;) {
    // The wait comes before the increment, so the run inside Start counts nothing and frames
    // equals the number of resumes.
    co_await engine::NextFrame();
    ++frames;
  }
}

// Starts its task from Update, as game components do.
struct Starter : engine::Component {
  CoroutineScheduler* scheduler = nullptr;
  int frames = 0, destroyed = 0;
  int64_t startedIn = -1;
  std::vector<int64_t> resumedIn;
  void Update(float) override {
    // startedIn also serves as the guard: once set, no second task is started, not even after the
    // object is reactivated.
    if (startedIn >= 0) return;
    startedIn = GetEngine().GetTime().FrameCount();
    scheduler->Start(*this, Resumes());
  }
  // A member coroutine holds this, so it must not be resumed after the component is gone; passing
  // the component as owner to Start ties the two together.
  Task Resumes() {
    for (;;) {
      co_await engine::NextFrame();
      resumedIn.push_back(GetEngine().GetTime().FrameCount());
    }
  }
};

}  // namespace

TEST(Coroutine, StopsWhenTheOwnerObjectIsDestroyedOrPooled) {
  engine::Engine e;
  CoroutineScheduler scheduler;
  // From here RunFrame drives the scheduler, so the test makes no Update calls of its own.
  scheduler.Attach(e);
  auto& scene = e.GetScene();
  auto* doomed = scene.CreateObject("doomed");
  auto* pooled = scene.CreateObject("pooled");
  auto* parent = scene.CreateObject("parent");
  auto* child = scene.CreateObject("child", parent);
  auto* starter = child->AddComponent<Starter>();
  starter->scheduler = &scheduler;
  int frames[2] = {}, destroyed = 0;
  scheduler.Start(*doomed, CountFrames(frames[0], destroyed));
  scheduler.Start(*pooled, CountFrames(frames[1], destroyed));

  e.RunFrame(1.f / 60);
  e.RunFrame(1.f / 60);
  EXPECT_EQ(frames[0], 2);
  // The starter's task began during the first frame, so it resumed once, while the two started
  // before that frame resumed twice.
  ASSERT_EQ(starter->resumedIn.size(), 1u);
  EXPECT_EQ(starter->resumedIn[0], starter->startedIn + 1) << "started in Update, resumed in the next frame";

  doomed->Destroy();
  pooled->SetActive(false);
  parent->SetActive(false);  // the starter's object leaves the active hierarchy
  e.RunFrame(1.f / 60);
  EXPECT_EQ(frames[0], 2);
  EXPECT_EQ(frames[1], 2);
  // Only the two CountFrames tasks report here; the running count below covers the starter's task
  // as well.
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(starter->resumedIn.size(), 1u);
  EXPECT_EQ(scheduler.RunningCount(), 0u);

  parent->SetActive(true);
  pooled->SetActive(true);
  e.RunFrame(1.f / 60);
  EXPECT_EQ(frames[1], 2) << "a pooled object's task does not come back";
  EXPECT_EQ(starter->resumedIn.size(), 1u);
}
