/*
 * Holds a map of numbers by id and one plain total; SingleGameData creates it with the run, so it
 * starts empty, not null.
 */
#pragma once
// Per-run achievement counters.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

using UseItemNumDic = OrderedMap<int32_t, int32_t>;

#define STATE_SINGLE_GAME_ACHIEVE_DATA_FIELDS(X) \
  X(UseItemNumDic, useItemNumDic, {})            \
  X(int32_t, getGongPinNum, {})

struct SingleGameAchieveData {
  STATE_RECORD(SingleGameAchieveData, STATE_SINGLE_GAME_ACHIEVE_DATA_FIELDS)
};

}  // namespace state
