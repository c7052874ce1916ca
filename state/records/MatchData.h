/*
 * Lists what a contest asks for, what it costs and what it awards; needPro starts null, and awards
 * reuse the ItemData record.
 */
#pragma once
// A contest's terms.
#include "state/records/ItemData.h"
#include "state/records/PropertyData.h"
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_MATCH_DATA_FIELDS(X)      \
  X(Ptr<PropertyData>, needPro, {})     \
  X(int32_t, baoMingMoney, {})          \
  X(List<Ptr<ItemData>>, awardList, {}) \
  X(int32_t, remainDay, {})

struct MatchData {
  STATE_RECORD(MatchData, STATE_MATCH_DATA_FIELDS)
};

}  // namespace state
