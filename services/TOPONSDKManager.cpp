/*
 * Drives rewarded videos from start-up to reload. SetSdk installs the SDK, Init copies the ids,
 * starts it, registers this object as listener and requests the first video, and showVideo plays
 * it. Afterwards the events keep things going: a reward raises ADManager's flag, a close requests
 * the next video, and a playback failure posts HandlePlayFail, which limits how often it reloads.
 * With no SDK installed, loading and showing do nothing.
 */
#include "services/TOPONSDKManager.h"

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "services/ADManager.h"
#include "services/ServiceSettings.h"
#include "state/RoleManager.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace services {
namespace {

std::string InfoJson(const AdEventInfo& e) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : e.callbackInfo) j[k] = v;
  return j.dump();
}

}  // namespace

TOPONSDKManager::TOPONSDKManager()
    : now([] {
        return static_cast<int64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
      }) {}

// The SDK is shared and may outlive this object, so it must stop holding it as listener.
TOPONSDKManager::~TOPONSDKManager() {
  if (sdk_) sdk_->SetListener(nullptr);
}

// Takes this object off the old SDK before letting it go. The new one gets its listener, ids and
// first load in Init, so Init must run after a swap.
void TOPONSDKManager::SetSdk(std::shared_ptr<IRewardedAdSdk> sdk) {
  if (sdk_) sdk_->SetListener(nullptr);
  sdk_ = std::move(sdk);
}

void TOPONSDKManager::Init() {
  CommonInstance::Init();
  const AdSettings& s = ServiceSettings::Current().ads;
  appId = s.appId;
  appKey = s.appKey;
  mPlacementId_rewardvideo_all = s.placementId;
  if (!sdk_) {
    engine::log::Warn("no rewarded-video SDK is installed: ads are off");
    return;
  }
  sdk_->SetDebugLog(true);
  sdk_->Init(appId, appKey);
  // The listener is in place before the first load is requested, so the outcome of that load can
  // reach it.
  sdk_->SetListener(this);
  loadVideo();
}

void TOPONSDKManager::loadVideo() {
  if (sdk_) sdk_->LoadVideo(mPlacementId_rewardvideo_all, {});
}

void TOPONSDKManager::showVideo() {
  engine::log::Debug("Developer show video....");
  if (sdk_) sdk_->ShowVideo(mPlacementId_rewardvideo_all);
}

void TOPONSDKManager::onAdLoad(const AdEventInfo& e) {
  engine::log::Debug("Developer onAdLoad------->{}", e.placementId);
}

void TOPONSDKManager::onAdLoadFail(const AdEventInfo& e) {
  engine::log::Info("Developer onAdLoadFail------->{} code {} {}", e.placementId, e.errorCode, e.errorMessage);
}

void TOPONSDKManager::onAdVideoStartEvent(const AdEventInfo& e) {
  engine::log::Debug("Developer onAdVideoStartEvent------->{}", InfoJson(e));
}

void TOPONSDKManager::onAdVideoEndEvent(const AdEventInfo& e) {
  engine::log::Debug("Developer onAdVideoEndEvent------->{}", InfoJson(e));
}

void TOPONSDKManager::onAdClick(const AdEventInfo& e) {
  engine::log::Debug("Developer onAdClick------->{}", InfoJson(e));
}

void TOPONSDKManager::onReward(const AdEventInfo& e) {
  engine::log::Debug("Developer onReward------->{}", InfoJson(e));
  ADManager::finishWatchAD.store(true);
}

void TOPONSDKManager::onAdVideoClosedEvent(const AdEventInfo& e) {
  engine::log::Debug("Developer onAdVideoClosedEvent------->{}", InfoJson(e));
  loadVideo();
}

void TOPONSDKManager::onAdVideoPlayFail(const AdEventInfo& e) {
  engine::log::Info("Developer onAdVideoPlayFail------->{}", e.errorMessage);
  auto* dispatcher = engine::MainThreadDispatcher::Current();
  if (!dispatcher) {
    engine::log::Warn("ad playback failed with no main-thread dispatcher: no reload");
    return;
  }
  dispatcher->Post([this] { HandlePlayFail(); }, "ad playback failure");
}

// Reloads when at least 10 seconds have passed since the last reload made here. With last = 1000,
// a failure at 1006 gives 6 and does nothing; one at 1012 gives 12, reloads and sets last to 1012.
// Loads from Init or after a close do not move this time.
void TOPONSDKManager::HandlePlayFail() {
  auto& info = state::RoleManager::Instance().CurGameInfo;
  // A reference, so the assignment at the end writes to the account when there is one, else to the
  // fallback member. The fallback starts at 0, which lets the first failure without an account
  // reload at once.
  int64_t& last = info ? info->lastLoadADTime : lastLoadWithoutAccount_;
  const int64_t t = now();
  const int64_t elapsed = t - last;
  engine::log::Info("播放失败 重新加载倒计时：{}", elapsed);
  // Returns without touching `last`, so repeated failures do not push the next reload further
  // away.
  if (elapsed < 10) return;
  engine::log::Info("播放失败超过10秒，重新加载");
  loadVideo();
  last = t;
}

}  // namespace services
