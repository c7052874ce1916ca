/*
 * Couples a notice kind with two nullable texts, so an absent content or icon stays distinct from
 * an empty one.
 */
#pragma once
// One notice of the day.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_SINGLE_GAO_SHI_DATA_FIELDS(X) \
  X(GaoShiType, type, GaoShiType::None)     \
  X(Text, content, {})                      \
  X(Text, icon, {})

struct SingleGaoShiData {
  STATE_RECORD(SingleGaoShiData, STATE_SINGLE_GAO_SHI_DATA_FIELDS)
};

}  // namespace state
