#pragma once
// The run's fights: enemies, weapons and turns.
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace world {

class BattleManager : public core::CommonInstance<BattleManager>, public state::AccountHolder {
  friend class core::CommonInstance<BattleManager>;
  BattleManager() = default;

 public:
  void Init() override;
};

}  // namespace world
