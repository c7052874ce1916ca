/*
 * Joins a plot's unlocked flag to its crop; curPlant starts null, so test it before reading
 * growth.
 */
#pragma once
// One farm plot.
#include "state/records/Plant.h"
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_FARM_PLACE_DATA_FIELDS(X) \
  X(Ptr<Plant>, curPlant, {})           \
  X(bool, unlocked, {})

struct FarmPlaceData {
  STATE_RECORD(FarmPlaceData, STATE_FARM_PLACE_DATA_FIELDS)
};

}  // namespace state
