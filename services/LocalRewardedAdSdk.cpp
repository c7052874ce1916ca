/*
 * Simulates a video ad network with one worker thread that takes jobs from a queue and reports to
 * the listener. Loads and shows become jobs, so their events come in the order of the calls. When
 * a presenter shows the advert, control goes from the worker to the main thread and returns
 * through Rewarded and Closed, which queue their events again. One mutex guards the queue and the
 * state that other threads set or read.
 */
#include "services/LocalRewardedAdSdk.h"

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"

namespace services {

// The worker may start running at once; worker_ is the last member declared, so the mutex, the
// queue and the flags are already built.
LocalRewardedAdSdk::LocalRewardedAdSdk() : worker_([this] { Run(); }) {}

// Stopping does not drop work: Run leaves its loop only once the queue is empty, so jobs still
// queued, and their listener calls, finish before join returns.
LocalRewardedAdSdk::~LocalRewardedAdSdk() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void LocalRewardedAdSdk::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void LocalRewardedAdSdk::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping with nothing left
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    // Marks the job as running once it has left the queue; otherwise WaitIdle would see an empty
    // queue and return too early.
    busy_ = true;
    // Jobs run unlocked because they lock mutex_ themselves, and a listener called from one may
    // queue further jobs.
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      engine::log::Error("local ad sdk: a callback threw: {}", e.what());
    }
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

// Must not be called from a job or a listener call: busy_ stays true until that job ends, so the
// wait would not finish. An advert still open on the main thread does not count as work here.
void LocalRewardedAdSdk::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

// Called from jobs on the worker, the same thread that writes appId_, so it reads that member
// without the lock. Before Init has run, the app id is empty.
AdEventInfo LocalRewardedAdSdk::Info(const std::string& placementId) const {
  AdEventInfo info;
  info.placementId = placementId;
  info.callbackInfo = {{"network", "local"}, {"placementId", placementId}, {"appId", appId_}};
  return info;
}

// The pointer is read under the lock but called outside it, so a listener may call SetListener or
// LoadVideo from its event without a deadlock.
void LocalRewardedAdSdk::Emit(void (IRewardedAdListener::*event)(const AdEventInfo&), AdEventInfo info) {
  IRewardedAdListener* l;
  {
    std::lock_guard lock(mutex_);
    l = listener_;
  }
  if (l) (l->*event)(info);
}

void LocalRewardedAdSdk::SetDebugLog(bool on) {
  // Queued rather than set directly, so that debug_ is touched by the worker alone and needs no
  // lock.
  Post([this, on] { debug_ = on; });
}

void LocalRewardedAdSdk::Init(const std::string& appId, const std::string& /*appKey*/) {
  Post([this, appId] {
    appId_ = appId;
    {
      std::lock_guard lock(mutex_);
      initialised_ = true;
    }
    if (debug_) engine::log::Debug("local ad sdk: started for app {}", appId);
  });
}

// Takes effect at once, not in queue order: jobs queued earlier but not yet run report to the new
// listener.
void LocalRewardedAdSdk::SetListener(IRewardedAdListener* listener) {
  std::lock_guard lock(mutex_);
  listener_ = listener;
}

void LocalRewardedAdSdk::SetPresenter(IAdvertPresenter* presenter) {
  std::lock_guard lock(mutex_);
  presenter_ = presenter;
}

void LocalRewardedAdSdk::ScriptShow(Outcome outcome) {
  std::lock_guard lock(mutex_);
  script_.push_back(outcome);
}

void LocalRewardedAdSdk::SetFill(bool fill) {
  std::lock_guard lock(mutex_);
  fill_ = fill;
}

void LocalRewardedAdSdk::LoadVideo(const std::string& placementId, const std::map<std::string, std::string>&) {
  Post([this, placementId] {
    bool fill;
    {
      std::lock_guard lock(mutex_);
      ++loads_;
      fill = fill_;
      // A failed load also discards a video that an earlier load had made ready.
      loaded_ = fill;
    }
    if (fill) {
      Emit(&IRewardedAdListener::onAdLoad, Info(placementId));
    } else {
      AdEventInfo info = Info(placementId);
      info.errorCode = "no_fill";
      info.errorMessage = "no video available";
      Emit(&IRewardedAdListener::onAdLoadFail, std::move(info));
    }
  });
}

void LocalRewardedAdSdk::ShowVideo(const std::string& placementId) {
  Post([this, placementId] {
    bool loaded, scripted;
    Outcome outcome = Outcome::PlayFailure;
    IAdvertPresenter* presenter;
    {
      std::lock_guard lock(mutex_);
      ++shows_;
      scripted = !script_.empty();
      if (scripted) {
        outcome = script_.front();
        script_.pop_front();
        // Clearing fill_ makes later loads fail too, until SetFill(true); clearing loaded_ makes
        // this show end as "no video ready".
        if (outcome == Outcome::NoFill) {
          fill_ = false;
          loaded_ = false;
        }
      }
      loaded = loaded_;
      // Cleared before the outcome is known, so a show that fails also uses up the video.
      loaded_ = false;
      presenter = presenter_;
    }
    auto fail = [&](const char* why) {
      AdEventInfo info = Info(placementId);
      info.errorCode = "play_failed";
      info.errorMessage = why;
      Emit(&IRewardedAdListener::onAdVideoPlayFail, std::move(info));
    };
    // Comes after the script was read, so a show without a loaded video still consumes one
    // scripted outcome.
    if (!loaded) return fail("no video ready");
    if (scripted) {
      switch (outcome) {
        case Outcome::RewardThenClose:
          Emit(&IRewardedAdListener::onAdVideoStartEvent, Info(placementId));
          Emit(&IRewardedAdListener::onReward, Info(placementId));
          Emit(&IRewardedAdListener::onAdVideoEndEvent, Info(placementId));
          Emit(&IRewardedAdListener::onAdVideoClosedEvent, Info(placementId));
          return;
        case Outcome::ClosedEarly:
          Emit(&IRewardedAdListener::onAdVideoStartEvent, Info(placementId));
          Emit(&IRewardedAdListener::onAdVideoClosedEvent, Info(placementId));
          return;
        case Outcome::PlayFailure:
        case Outcome::NoFill: return fail("playback failed");
      }
    }
    auto* dispatcher = engine::MainThreadDispatcher::Current();
    if (!presenter || !dispatcher) return fail("nothing can show a video");
    // Sent from the worker before the advert is posted, so the start event precedes any reward or
    // close event of this show.
    Emit(&IRewardedAdListener::onAdVideoStartEvent, Info(placementId));
    dispatcher->Post(
        [this, presenter, placementId] {
          presenter->Present([this, placementId] { Rewarded(placementId); },
                             [this, placementId] { Closed(placementId); });
        },
        "local advert");
  });
}

// The presenter calls this from its own thread; queuing the events keeps listener calls on the
// worker and puts the reward ahead of a close reported later.
void LocalRewardedAdSdk::Rewarded(const std::string& placementId) {
  Post([this, placementId] {
    Emit(&IRewardedAdListener::onReward, Info(placementId));
    Emit(&IRewardedAdListener::onAdVideoEndEvent, Info(placementId));
  });
}

void LocalRewardedAdSdk::Closed(const std::string& placementId) {
  Post([this, placementId] { Emit(&IRewardedAdListener::onAdVideoClosedEvent, Info(placementId)); });
}

int LocalRewardedAdSdk::LoadRequests() const {
  std::lock_guard lock(mutex_);
  return loads_;
}
int LocalRewardedAdSdk::Shows() const {
  std::lock_guard lock(mutex_);
  return shows_;
}
bool LocalRewardedAdSdk::Initialised() const {
  std::lock_guard lock(mutex_);
  return initialised_;
}

}  // namespace services
