/*
 * Remembers fishing level, experience and the last choices; lastChoosedYuGan is 64-bit unsigned
 * like ItemData's onlyId, lastChoosedYuEr 32-bit like settingId.
 */
#pragma once
// Fishing progress.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_FISHING_DATA_FIELDS(X) \
  X(int32_t, curLevelIndex, {})      \
  X(int32_t, curExp, {})             \
  X(int32_t, lastChoosedYuEr, {})    \
  X(uint64_t, lastChoosedYuGan, {})

struct FishingData {
  STATE_RECORD(FishingData, STATE_FISHING_DATA_FIELDS)
};

}  // namespace state
