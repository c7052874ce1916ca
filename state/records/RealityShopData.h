#pragma once
// The real-money shop; carried, never created.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"
#include "state/records/SingleRealityShopData.h"

namespace state {

#define STATE_REALITY_SHOP_DATA_FIELDS(X) X(List<Ptr<SingleRealityShopData>>, shopList, {})

struct RealityShopData {
  STATE_RECORD(RealityShopData, STATE_REALITY_SHOP_DATA_FIELDS)
};

}  // namespace state
