#pragma once
// The home buildings of the run and the items in production.
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace activities {

class BuildingManager : public core::CommonInstance<BuildingManager>, public state::AccountHolder {
  friend class core::CommonInstance<BuildingManager>;
  BuildingManager() = default;

 public:
  void Init() override;
  // Adds the base building (10005, level 0, nothing under way) to the run when the run lacks it
  // and the table has its row.
  void InitUnlockBuilding();
  // Day end: building and production count down. Not built yet: with buildings the call is
  // logged.
  void OnStartNewDay();
};

}  // namespace activities
