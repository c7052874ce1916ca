#pragma once
// The kitchen: the run's learned recipes.
#include <cstdint>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace activities {

class CookManager : public core::CommonInstance<CookManager>, public state::AccountHolder {
  friend class core::CommonInstance<CookManager>;
  CookManager() = default;

 public:
  void Init() override;
  // The run's unlockedCaiPuList holds the recipe id.
  bool CheckIfSingleCaiPuUnlocked(int32_t caiPuId) const;
  // Appends the recipe {id, exp 0, its row} to the learned ones (no duplicate test) and shows the
  // notice "解锁了菜谱：" + the recipe's name.
  void UnlockCaiPu(int32_t caiPuId);
};

}  // namespace activities
