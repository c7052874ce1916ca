/*
 * Declares a plain record by handing one field list to STATE_RECORD, each entry giving a field's
 * type, name and default.
 */
#pragma once
// A contest's terms.
#include "state/RecordTypes.h"
#include "state/SavedEnums.h"
#include "state/PropertyData.h"
#include "state/ItemData.h"

namespace state {

#define STATE_MATCH_DATA_FIELDS(X) \
  X(Ptr<PropertyData>, needPro, {}) \
  X(int32_t, baoMingMoney, {}) \
  X(List<Ptr<ItemData>>, awardList, {}) \
  X(int32_t, remainDay, {})

struct MatchData {
  STATE_RECORD(MatchData, STATE_MATCH_DATA_FIELDS)
};

}  // namespace state
