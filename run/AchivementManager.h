#pragma once
// The run's own achievement counters (items used, offerings received).
#include <cstdint>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace run {

enum class AchievementType : int32_t { None = 0, BenJuUseItem = 1, BenJuGetGongPin = 2 };

class AchivementManager : public core::CommonInstance<AchivementManager>, public state::AccountHolder {
  friend class core::CommonInstance<AchivementManager>;
  AchivementManager() = default;

 public:
  void Init() override;
  // BenJuUseItem: the run's useItemNumDic[itemId] += units. BenJuGetGongPin: getGongPinNum += 1.
  // Nothing is posted.
  void GetAchievement(AchievementType type, int32_t itemId = 0, int32_t units = 0);
  // The run's count of a kind: offerings received, or the units used of one item (0 when none
  // or without a run).
  int32_t CheckAchievementProcess(AchievementType type, int32_t itemId = 0) const;
};

}  // namespace run
