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
  // Lists the activity of that TbActivity id (remainDay from its row, a contest with its terms)
  // and applies its immediate effects: 5 shows the delivery NPC, 14 opens the temple, 2 restocks
  // the general store, 1 the general store and Karl's shop (after the append: the restock reads
  // the listed discount). An id without a row changes nothing.
  void AddActivity(int32_t id);
  // The first activityList entry of that id; null without a run or when none is listed.
  state::Ptr<state::ActivityData> CheckIfHaveActivity(int32_t id) const;
  // The first listed activity whose row has that ActivityType; null when none is listed.
  state::Ptr<state::ActivityData> CheckIfExistTypeActivity(int32_t type) const;
  // True when every listed activity has been looked at (true for an empty board or no run).
  bool IfActivityChecked() const;
  // The day's new city activities (none up to run day 2), then RefreshActivityShow. The daily
  // draw is not built yet: past day 2 the call is logged.
  void GenerateDailyActivity();
};

}  // namespace activities
