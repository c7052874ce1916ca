/*
 * Ties a task type to one plain number and a map of numbers by id; the alias keeps the map's comma
 * out of the macro arguments.
 */
#pragma once
// One account-wide achievement counter.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

using IdNumDic = OrderedMap<int32_t, int32_t>;

#define STATE_SINGLE_ACHIEVEMENT_DATA_FIELDS(X) \
  X(TaskType, type, TaskType::None)             \
  X(int32_t, intParam, {})                      \
  X(IdNumDic, idNumDic, {})

struct SingleAchievementData {
  STATE_RECORD(SingleAchievementData, STATE_SINGLE_ACHIEVEMENT_DATA_FIELDS)
};

}  // namespace state
