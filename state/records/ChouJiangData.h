#pragma once
// The small games' gacha draw counters.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_CHOU_JIANG_DATA_FIELDS(X) \
  X(int32_t, totalBoughtNum, {})        \
  X(int32_t, baoDi100Num, {})

struct ChouJiangData {
  STATE_RECORD(ChouJiangData, STATE_CHOU_JIANG_DATA_FIELDS)
};

}  // namespace state
