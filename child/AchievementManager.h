#pragma once
// The careers' collection: the careers the account's children reached (sonResList) and those
// whose award was claimed (getAwardSonResList).
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace child {

class AchievementManager : public core::CommonInstance<AchievementManager>, public state::AccountHolder {
  friend class core::CommonInstance<AchievementManager>;
  AchievementManager() = default;

 public:
  void Init() override;
  // Reached and its award not yet claimed.
  bool CheckIfCanGetAward(state::ResultType type) const;
  // Some TbResult row's career can be claimed (the rows tested in table order).
  bool CheckIfHaveUnGetAwardResult() const;
};

}  // namespace child
