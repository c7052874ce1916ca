#pragma once
// The rewarded-ad facade: every bonus offered for an ad starts here with its purpose. The SDK's
// reward event only sets the atomic flag; the next frame on the main thread finishes the ad
// (once, however many reward events came in between).
#include "core/MonoInstance.h"
#include "services/ADType.h"

#include <atomic>

namespace services {

class ADManager : public core::MonoInstance<ADManager> {
 public:
  // Set by the SDK's reward callback (any thread); cleared by WatchAD and by each finish.
  static inline std::atomic<bool> finishWatchAD{false};

  ADType curADType = ADType::None;

  ADManager();

  // Starts an ad for a purpose; the reward, if any, arrives in a later frame.
  void WatchAD(ADType aDType);
  // Main thread, from the per-frame check: logs, posts FinishWatchAD and ADMaiDian (with the
  // purpose). The grant of each purpose's reward hooks in here.
  void OnFinishWatchAD();

  void Update(float dt) override;
};

}  // namespace services
