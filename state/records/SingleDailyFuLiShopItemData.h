#pragma once
// One line of the daily free shop; carried, never created.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_SINGLE_DAILY_FU_LI_SHOP_ITEM_DATA_FIELDS(X) \
  X(int32_t, id, {})                                      \
  X(int32_t, itemId, {})                                  \
  X(int64_t, itemNum, {})                                 \
  X(int64_t, remainNum, {})

struct SingleDailyFuLiShopItemData {
  STATE_RECORD(SingleDailyFuLiShopItemData, STATE_SINGLE_DAILY_FU_LI_SHOP_ITEM_DATA_FIELDS)
};

}  // namespace state
