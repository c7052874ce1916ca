/*
 * Ties the farm together: farmPlaceList leads to the plots and, through them, to their crops,
 * while levels and experience are kept here for the whole farm.
 */
#pragma once
// The farm.
#include "state/records/FarmPlaceData.h"
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_FARM_DATA_FIELDS(X)                \
  X(List<Ptr<FarmPlaceData>>, farmPlaceList, {}) \
  X(int32_t, farmLevelIndex, {})                 \
  X(int32_t, zhongZhiLevelIndex, {})             \
  X(int32_t, curExp, {})                         \
  X(bool, todayWatchedAD, {})

struct FarmData {
  STATE_RECORD(FarmData, STATE_FARM_DATA_FIELDS)
};

}  // namespace state
