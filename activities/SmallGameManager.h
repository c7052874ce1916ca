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
  // Day end: the day's top-ups start again. The small games' daily reward comes with them.
  void OnNewDayStart();
};

}  // namespace activities
