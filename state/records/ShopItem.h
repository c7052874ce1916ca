#pragma once
// One line of an NPC's stock.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_SHOP_ITEM_FIELDS(X) \
  X(int32_t, itemId, {})          \
  X(int32_t, remainNum, {})       \
  X(int64_t, price, {})           \
  X(float, discount, {})

struct ShopItem {
  STATE_RECORD(ShopItem, STATE_SHOP_ITEM_FIELDS)
};

}  // namespace state
