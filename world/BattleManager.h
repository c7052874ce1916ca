#pragma once
// The run's fights: enemies, weapons and turns.
#include <cstdint>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace world {

class BattleManager : public core::CommonInstance<BattleManager>, public state::AccountHolder {
  friend class core::CommonInstance<BattleManager>;
  BattleManager() = default;

 public:
  void Init() override;

  // Set to -1 at a run start; nothing reads it.
  int32_t lastChoosedRarityWeaponPage = 0;
  // Cheer stacks (no upper bound) and endurance stacks (at most 15) of the bond passives.
  int32_t zhuWeiLayer = 0;
  int32_t yiRouKeGangLayer = 0;

  // Run start: both stack counts back to 0.
  void StartNewGame();
  // The escape from the place's enemies. The fight is not built yet: the call is logged.
  void TryEscape();
};

}  // namespace world
