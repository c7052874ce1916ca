#pragma once
// The rewarded-video SDK wrapper: starts the SDK, loads and shows the one placement's video and
// hears the SDK's events. The ids are deployment settings (ServiceSettings::Current().ads), taken
// by Init (start-up reads the settings first).
//
// The SDK's events arrive on its own thread. The reward only sets ADManager's atomic flag; a
// close requests the next load at once; a playback failure is handed to the main thread, where
// the reload rule reads and writes the account's lastLoadADTime.
#include "core/CommonInstance.h"
#include "services/IRewardedAdSdk.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace services {

class TOPONSDKManager : public core::CommonInstance<TOPONSDKManager>, public IRewardedAdListener {
 public:
  TOPONSDKManager();
  ~TOPONSDKManager() override;

  // The SDK behind the wrapper (the deployment's adapter or the local stand-in); set before Init.
  void SetSdk(std::shared_ptr<IRewardedAdSdk> sdk);
  IRewardedAdSdk* Sdk() const { return sdk_.get(); }
  // Device clock in Unix seconds (tests replace it).
  std::function<int64_t()> now;

  // Starts the SDK and loads the first video. Without an SDK, ads are off (logged).
  void Init() override;
  void loadVideo();
  void showVideo();

  void onAdLoad(const AdEventInfo& e) override;
  void onAdLoadFail(const AdEventInfo& e) override;
  void onAdVideoStartEvent(const AdEventInfo& e) override;
  void onAdVideoEndEvent(const AdEventInfo& e) override;
  void onAdVideoPlayFail(const AdEventInfo& e) override;
  void onAdClick(const AdEventInfo& e) override;
  void onReward(const AdEventInfo& e) override;
  void onAdVideoClosedEvent(const AdEventInfo& e) override;

  std::string appId;
  std::string appKey;  // a secret: never logged
  std::string mPlacementId_rewardvideo_all;

 private:
  // Main thread: the reload rule after a playback failure.
  void HandlePlayFail();

  std::shared_ptr<IRewardedAdSdk> sdk_;
  int64_t lastLoadWithoutAccount_ = 0;  // before the account is loaded
};

}  // namespace services
