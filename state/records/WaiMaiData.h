/*
 * Holds a level index and experience, both zero at first; SingleGameData creates it with the run.
 */
#pragma once
// Delivery job progress.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_WAI_MAI_DATA_FIELDS(X) \
  X(int32_t, curLevelIndex, {})      \
  X(int32_t, curExp, {})

struct WaiMaiData {
  STATE_RECORD(WaiMaiData, STATE_WAI_MAI_DATA_FIELDS)
};

}  // namespace state
