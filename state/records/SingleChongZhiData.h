#pragma once
// One mock top-up of the small games.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_SINGLE_CHONG_ZHI_DATA_FIELDS(X) \
  X(bool, shouChonged, {})                    \
  X(int32_t, price, {})

struct SingleChongZhiData {
  STATE_RECORD(SingleChongZhiData, STATE_SINGLE_CHONG_ZHI_DATA_FIELDS)
};

}  // namespace state
