#pragma once
// The local stand-in for the rewarded-video ad SDK. Like a real SDK it answers on its own thread:
// every call is queued to a worker thread, which runs it and calls the listener from there.
//
// What a show does:
//   - nothing loaded (the last load failed, or the fill is off): playback fails ("no video ready");
//   - a scripted outcome is queued (tests): that outcome, in order;
//   - else a presenter is installed (the window): the presenter shows the advert on the main
//     thread and reports back through Rewarded() and Closed();
//   - else playback fails ("nothing can show a video").
// A video is used up by a show; the next one must be loaded.
#include "services/IRewardedAdSdk.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace services {

// Shows the stand-in's advert; called on the main thread.
class IAdvertPresenter {
 public:
  virtual ~IAdvertPresenter() = default;
  // `rewarded` once the countdown has run out, `closed` when the player closes the advert.
  virtual void Present(std::function<void()> rewarded, std::function<void()> closed) = 0;
};

class LocalRewardedAdSdk : public IRewardedAdSdk {
 public:
  enum class Outcome {
    RewardThenClose,  // started, reward earned, ended, closed
    ClosedEarly,      // started, closed
    PlayFailure,      // playback failed
    NoFill,           // the network had nothing: the show fails, the next load fails too
  };

  LocalRewardedAdSdk();
  ~LocalRewardedAdSdk() override;

  void SetDebugLog(bool on) override;
  void Init(const std::string& appId, const std::string& appKey) override;
  void SetListener(IRewardedAdListener* listener) override;
  void LoadVideo(const std::string& placementId, const std::map<std::string, std::string>& extra) override;
  void ShowVideo(const std::string& placementId) override;

  // The window's advert; null for none. Main thread.
  void SetPresenter(IAdvertPresenter* presenter);
  // Tests: the outcome of the next show that has no earlier scripted outcome.
  void ScriptShow(Outcome outcome);
  // Whether loads find a video (default: yes).
  void SetFill(bool fill);
  // Blocks until the worker has run everything queued so far.
  void WaitIdle();

  // Called by the presenter (any thread).
  void Rewarded(const std::string& placementId);
  void Closed(const std::string& placementId);

  // Counters for tests (read after WaitIdle).
  int LoadRequests() const;
  int Shows() const;
  bool Initialised() const;

 private:
  void Post(std::function<void()> job);
  void Run();
  void Emit(void (IRewardedAdListener::*event)(const AdEventInfo&), AdEventInfo info);
  AdEventInfo Info(const std::string& placementId) const;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stop_ = false;

  // Worker-side state (guarded by mutex_ where the main thread reads it).
  IRewardedAdListener* listener_ = nullptr;
  IAdvertPresenter* presenter_ = nullptr;
  std::deque<Outcome> script_;
  bool fill_ = true;
  bool loaded_ = false;
  bool debug_ = false;
  bool initialised_ = false;
  std::string appId_;
  int loads_ = 0;
  int shows_ = 0;

  std::thread worker_;
};

}  // namespace services
