/*
 * Tracks a building's level, its construction or upgrade state and the items in production there.
 * Those items are ItemMakeData records with their own remainDay, so their countdowns are separate
 * from the building's buildRemainDay.
 */
#pragma once
// One home building.
#include "state/records/ItemMakeData.h"
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_BUILDING_DATA_FIELDS(X)            \
  X(int32_t, id, {})                             \
  X(Link<RowKind::Building>, setting, {})        \
  X(int32_t, buildRemainDay, {})                 \
  X(List<Ptr<ItemMakeData>>, makingItemList, {}) \
  X(int32_t, TotalRanLiaoNum, {})                \
  X(int32_t, curLevelIndex, {})                  \
  X(bool, isUpgrading, {})                       \
  X(bool, isBuilding, {})

struct BuildingData {
  STATE_RECORD(BuildingData, STATE_BUILDING_DATA_FIELDS)
};

}  // namespace state
