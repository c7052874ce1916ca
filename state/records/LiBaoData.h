#pragma once
// Gift packs bought; carried, never created.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

using BoughtLiBaoInfoDic = OrderedMap<ZelkLiBaoLengthType, int32_t>;

#define STATE_LI_BAO_DATA_FIELDS(X) X(BoughtLiBaoInfoDic, boughtLiBaoInfoDic, {})

struct LiBaoData {
  STATE_RECORD(LiBaoData, STATE_LI_BAO_DATA_FIELDS)
};

}  // namespace state
