#pragma once
// A crop on a farm plot.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_PLANT_FIELDS(X)               \
  X(int32_t, itemId, {})                    \
  X(Link<RowKind::Plant>, plantSetting, {}) \
  X(bool, todayJiaoShui, {})                \
  X(int32_t, todayShiFeiId, {})             \
  X(int32_t, curShengZhangDu, {})           \
  X(bool, watchedAD, {})

struct Plant {
  STATE_RECORD(Plant, STATE_PLANT_FIELDS)

  // The total growth the crop needs: the sum of its row's phase lengths in effect
  // (FarmManager.ZhouQi); 0 without a row.
  int32_t TotalShengZhangDu() const;
};

}  // namespace state
