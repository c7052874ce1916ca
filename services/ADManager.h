#pragma once
// The rewarded-ad facade: every bonus offered for an ad starts here with its purpose. The SDK's
// reward event only sets the atomic flag; the next frame on the main thread finishes the ad
// (once, however many reward events came in between).
#include "core/MonoInstance.h"
#include "services/ADType.h"

#include <atomic>
#include <cstdint>

namespace services {

class ADManager : public core::MonoInstance<ADManager> {
 public:
  // Set by the SDK's reward callback (any thread); cleared by WatchAD and by each finish.
  static inline std::atomic<bool> finishWatchAD{false};

  ADType curADType = ADType::None;
  // The title shows its test-ad button (the developer tools are on).
  bool testAdButton = false;

  ADManager();

  // Starts an ad for a purpose; the reward, if any, arrives in a later frame.
  void WatchAD(ADType aDType);
  // Main thread, from the per-frame check: logs, posts FinishWatchAD and ADMaiDian (with the
  // purpose). The grant of each purpose's reward hooks in here.
  void OnFinishWatchAD();

  void Update(float dt) override;

  // The golden-finger uses of a new run: 6, plus Param1 of talents 10037 and 10038 and then 2
  // and 5 more for them, each held talent reported as used.
  int32_t RemainJinShouZhiNum();
  // Days until the golden-finger offer of a new run: 30 / RemainJinShouZhiNum (0 for no uses).
  int32_t NextADAppearDay();
};

}  // namespace services
