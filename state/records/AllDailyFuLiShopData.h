#pragma once
// The daily free shop; created empty, never filled.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"
#include "state/records/SingleDailyFuLiShopItemData.h"

namespace state {

#define STATE_ALL_DAILY_FU_LI_SHOP_DATA_FIELDS(X) X(List<Ptr<SingleDailyFuLiShopItemData>>, dataList, {})

struct AllDailyFuLiShopData {
  STATE_RECORD(AllDailyFuLiShopData, STATE_ALL_DAILY_FU_LI_SHOP_DATA_FIELDS)
};

}  // namespace state
