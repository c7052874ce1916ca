/*
 * Has the same shape as WaiMaiData but is its own type, so each job keeps separate progress.
 */
#pragma once
// Rental-agency job progress.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_ZU_FANG_ZHONG_JIE_DATA_FIELDS(X) \
  X(int32_t, curLevelIndex, {})                \
  X(int32_t, curExp, {})

struct ZuFangZhongJieData {
  STATE_RECORD(ZuFangZhongJieData, STATE_ZU_FANG_ZHONG_JIE_DATA_FIELDS)
};

}  // namespace state
