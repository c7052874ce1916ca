/*
 * Describes a slot by what it holds (settingId, num) and by which slot it is (onlyId). ShopManager
 * also takes this record as a sale request, where num is the count to sell.
 */
#pragma once
// One knapsack slot.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_ITEM_DATA_FIELDS(X)         \
  X(int64_t, num, {})                     \
  X(int32_t, settingId, {})               \
  X(uint64_t, onlyId, {})                 \
  X(int32_t, todayOpenNum, {})            \
  X(Link<RowKind::Item>, itemSetting, {}) \
  X(bool, inBaoXianXiang, {})             \
  X(int32_t, maxNum, {})                  \
  X(int32_t, naiJiu, {})                  \
  X(int32_t, maxNaiJiu, {})               \
  X(float, fishWeight, {})

struct ItemData {
  STATE_RECORD(ItemData, STATE_ITEM_DATA_FIELDS)
};

}  // namespace state
