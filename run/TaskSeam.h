#pragma once
// What the economy reports to the task and achievement counters (TaskManager and
// AchivementManager). Neutral answer: nothing is counted.
#include <cstdint>
#include <string>

#include "config/enums/TaskType.h"
#include "state/SeamSlot.h"

namespace run {

class TaskSeam {
 public:
  virtual ~TaskSeam() = default;
  // TaskManager.GetAchievement(type, param).
  virtual void GetAchievement(cfg::TaskType /*type*/, const std::string& /*param*/) {}
  // AchivementManager.GetAchievement(AchievementType.BenJuUseItem, [itemId, units]).
  virtual void CountItemUse(int32_t /*itemId*/, int32_t /*units*/) {}

  static TaskSeam& Get() { return state::SeamSlot<TaskSeam>::Get(); }
};

}  // namespace run
