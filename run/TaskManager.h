#pragma once
// The account's permanent achievement counters, one per TaskType, and the tasks of the task
// table that test them.
#include <string>

#include "config/enums/TaskType.h"
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace run {

class TaskManager : public core::CommonInstance<TaskManager>, public state::AccountHolder {
  friend class core::CommonInstance<TaskManager>;
  TaskManager() = default;

 public:
  void Init() override;
  // Counts one report: types 2, 8, 9 and 10 add the text read as a number, types 4 to 7 count
  // one for the first number of "id|n", every other type from 1 to 25 counts one. Then posts
  // GetAchievement.
  void GetAchievement(cfg::TaskType type, const std::string& param);
  // The counter of a type (0 when never counted).
  int32_t Counter(cfg::TaskType type) const;
  // The counter of one id of a per-id type (4 to 7).
  int32_t IdCounter(cfg::TaskType type, int32_t id) const;
};

}  // namespace run
