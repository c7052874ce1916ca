#pragma once
// The career collection: the careers the account's children reached and their awards.
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace child {

class AchievementManager : public core::CommonInstance<AchievementManager>, public state::AccountHolder {
  friend class core::CommonInstance<AchievementManager>;
  AchievementManager() = default;

 public:
  void Init() override;
  // The award of some reached career can still be claimed.
  bool CheckIfHaveUnGetAwardResult() const;
};

}  // namespace child
