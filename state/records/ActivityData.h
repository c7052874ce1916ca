/*
 * Holds an activity's id, a link to its Activity row and its remaining days; contest terms hang
 * off matchData, which starts null and needs a test.
 */
#pragma once
// One city activity.
#include "state/records/MatchData.h"
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_ACTIVITY_DATA_FIELDS(X)     \
  X(int32_t, id, {})                      \
  X(Link<RowKind::Activity>, setting, {}) \
  X(int32_t, remainDay, {})               \
  X(bool, isChecked, {})                  \
  X(Ptr<MatchData>, matchData, {})

struct ActivityData {
  STATE_RECORD(ActivityData, STATE_ACTIVITY_DATA_FIELDS)
};

}  // namespace state
