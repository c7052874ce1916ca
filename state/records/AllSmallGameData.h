/*
 * Groups the small games' progress in one record. Received and knapsack items are two separate
 * lists of the shared ItemData type, apart from GameInfo's itemList. The draw counters sit behind
 * chouJiangData, which starts null, so test it before reading them.
 */
#pragma once
// State of the parody small games.
#include "state/records/ChouJiangData.h"
#include "state/records/ItemData.h"
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"
#include "state/records/SingleChongZhiData.h"
#include "state/records/SmallGameLevelData.h"

namespace state {

#define STATE_ALL_SMALL_GAME_DATA_FIELDS(X)          \
  X(List<Ptr<SmallGameLevelData>>, levelList, {})    \
  X(int32_t, curGuaJiLevel, {})                      \
  X(int32_t, curZhanLi, {})                          \
  X(List<Ptr<ItemData>>, receivedItemList, {})       \
  X(List<Ptr<ItemData>>, knapsackItemList, {})       \
  X(List<Ptr<SingleChongZhiData>>, chongZhiList, {}) \
  X(int32_t, todayChongZhiNum, {})                   \
  X(Ptr<ChouJiangData>, chouJiangData, {})

struct AllSmallGameData {
  STATE_RECORD(AllSmallGameData, STATE_ALL_SMALL_GAME_DATA_FIELDS)
};

}  // namespace state
