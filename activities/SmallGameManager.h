#pragma once
// The parody small games of the run: levels, idle rewards, the draw and the mock top-up.
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace activities {

class SmallGameManager : public core::CommonInstance<SmallGameManager>, public state::AccountHolder {
  friend class core::CommonInstance<SmallGameManager>;
  SmallGameManager() = default;

 public:
  void Init() override;
  // Run start: a new small-game record for the run: the power of the first level's need, the six
  // top-up tiers, one level record per TbSmallGameLevel row and fresh draw counters.
  void StartNewGame();
  // Day end: the day's top-ups start again. The small games' daily reward comes with them.
  void OnNewDayStart();
};

}  // namespace activities
