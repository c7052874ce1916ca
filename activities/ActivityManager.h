#pragma once
// The city activities of the run: the notice board's list, each switching a service or a price
// change on while it is listed.
#include <cstdint>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace activities {

class ActivityManager : public core::CommonInstance<ActivityManager>, public state::AccountHolder {
  friend class core::CommonInstance<ActivityManager>;
  ActivityManager() = default;

 public:
  void Init() override;
  // The first activityList entry of that id; null without a run or when none is listed.
  state::Ptr<state::ActivityData> CheckIfHaveActivity(int32_t id) const;
  // The day's new city activities (none up to run day 2), then RefreshActivityShow. The daily
  // draw is not built yet: past day 2 the call is logged.
  void GenerateDailyActivity();
};

}  // namespace activities
