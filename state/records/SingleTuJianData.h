#pragma once
// One collection entry; carried, never created.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_SINGLE_TU_JIAN_DATA_FIELDS(X) \
  X(Text, name, {})                         \
  X(AccomplishType, accomplishType, AccomplishType::None)

struct SingleTuJianData {
  STATE_RECORD(SingleTuJianData, STATE_SINGLE_TU_JIAN_DATA_FIELDS)
};

}  // namespace state
