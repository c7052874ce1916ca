#pragma once
// A crop on a farm plot.
#include "state/RecordTypes.h"
#include "state/SavedEnums.h"

namespace state {

#define STATE_PLANT_FIELDS(X) \
  X(int32_t, itemId, {}) \
  X(Link<RowKind::Plant>, plantSetting, {}) \
  X(bool, todayJiaoShui, {}) \
  X(int32_t, todayShiFeiId, {}) \
  X(int32_t, curShengZhangDu, {}) \
  X(bool, watchedAD, {})

struct Plant {
  STATE_RECORD(Plant, STATE_PLANT_FIELDS)
};

}  // namespace state
