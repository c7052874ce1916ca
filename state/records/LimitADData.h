/*
 * Pairs an offer's id and LimitAD row link with two 64-bit time values, one for its appearance and
 * one for what remains.
 */
#pragma once
// One limited-time ad offer.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_LIMIT_ADDATA_FIELDS(X)     \
  X(int32_t, id, {})                     \
  X(Link<RowKind::LimitAD>, setting, {}) \
  X(int64_t, appearTimeStamp, {})        \
  X(int64_t, remainTimeStamp, {})

struct LimitADData {
  STATE_RECORD(LimitADData, STATE_LIMIT_ADDATA_FIELDS)
};

}  // namespace state
