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
  // Caches the account; with a run, InitCaiPu. Start-up and every run start call it.
  void Init() override;
  // Learns, without a notice, every TbCaiPu row marked InitUnlock whose NeedCookLevel the run's
  // cook level (index + 1) reaches and that is not learned yet, in table order.
  void InitCaiPu();
  // The run's unlockedCaiPuList holds the recipe id.
  bool CheckIfSingleCaiPuUnlocked(int32_t caiPuId) const;
  // Appends the recipe {id, exp 0, its row} to the learned ones (no duplicate test) and shows the
  // notice "解锁了菜谱：" + the recipe's name.
  void UnlockCaiPu(int32_t caiPuId);
};

}  // namespace activities
