#pragma once
// Carried, never created; has no fields.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_ALL_ACHIEVEMENT_DATA_FIELDS(X)

struct AllAchievementData {
  STATE_RECORD(AllAchievementData, STATE_ALL_ACHIEVEMENT_DATA_FIELDS)
};

}  // namespace state
