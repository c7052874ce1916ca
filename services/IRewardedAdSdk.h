#pragma once
// Seam: a rewarded-video ad SDK, as the game uses it. A deployment plugs in its adapter; the
// local stand-in (LocalRewardedAdSdk) implements it for desktop runs and tests.
//
// The listener's calls arrive on a thread of the SDK, never on the main thread.
#include <map>
#include <string>

namespace services {

// What an SDK event carries: the placement, an error (failures) and the callback information.
struct AdEventInfo {
  std::string placementId;
  std::string errorCode;
  std::string errorMessage;
  std::map<std::string, std::string> callbackInfo;
};

class IRewardedAdListener {
 public:
  virtual ~IRewardedAdListener() = default;
  virtual void onAdLoad(const AdEventInfo& e) = 0;
  virtual void onAdLoadFail(const AdEventInfo& e) = 0;
  virtual void onAdVideoStartEvent(const AdEventInfo& e) = 0;
  virtual void onAdVideoEndEvent(const AdEventInfo& e) = 0;
  virtual void onAdVideoPlayFail(const AdEventInfo& e) = 0;
  virtual void onAdClick(const AdEventInfo& e) = 0;
  virtual void onReward(const AdEventInfo& e) = 0;
  virtual void onAdVideoClosedEvent(const AdEventInfo& e) = 0;
};

class IRewardedAdSdk {
 public:
  virtual ~IRewardedAdSdk() = default;
  virtual void SetDebugLog(bool on) = 0;
  virtual void Init(const std::string& appId, const std::string& appKey) = 0;
  // The listener stays registered until replaced or cleared with null; it must outlive the SDK's
  // calls (the SDK stops calling it once cleared).
  virtual void SetListener(IRewardedAdListener* listener) = 0;
  virtual void LoadVideo(const std::string& placementId, const std::map<std::string, std::string>& extra) = 0;
  virtual void ShowVideo(const std::string& placementId) = 0;
};

}  // namespace services
