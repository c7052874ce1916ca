/*
 * Keeps saved times, daily counters and the offline income state together for the account. Numbers
 * start at zero and the award list empty; its items are shared records, so an entry may also be
 * held elsewhere.
 */
#pragma once
// Real-time bookkeeping of the account.
#include "state/records/ItemData.h"
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_TIME_DATA_FIELDS(X)             \
  X(int64_t, lastRecordedTime, {})            \
  X(int64_t, lastReviveTiLiTime, {})          \
  X(int32_t, todayADReviveTimes, {})          \
  X(int32_t, todayPayTiLiReviveTimes, {})     \
  X(int32_t, todayUploadArchiveNum, {})       \
  X(int64_t, playingButOfflineMinute, {})     \
  X(bool, offlineIncomeGet, {})               \
  X(int32_t, maxOfflineMinuteDurationAdd, {}) \
  X(List<Ptr<ItemData>>, offlineAwardList, {})

struct TimeData {
  STATE_RECORD(TimeData, STATE_TIME_DATA_FIELDS)
};

}  // namespace state
