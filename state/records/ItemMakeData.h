#pragma once
// One item in production in a building.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_ITEM_MAKE_DATA_FIELDS(X) \
  X(int32_t, id, {})                   \
  X(Link<RowKind::Item>, setting, {})  \
  X(int32_t, remainDay, {})            \
  X(int32_t, buildingId, {})           \
  X(int32_t, num, {})

struct ItemMakeData {
  STATE_RECORD(ItemMakeData, STATE_ITEM_MAKE_DATA_FIELDS)
};

}  // namespace state
