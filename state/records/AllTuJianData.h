#pragma once
// The collection; carried, never created.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"
#include "state/records/SingleTuJianData.h"

namespace state {

#define STATE_ALL_TU_JIAN_DATA_FIELDS(X) X(List<Ptr<SingleTuJianData>>, dataList, {})

struct AllTuJianData {
  STATE_RECORD(AllTuJianData, STATE_ALL_TU_JIAN_DATA_FIELDS)
};

}  // namespace state
