/*
 * Keeps the card's activated flag apart from its two 64-bit times, so neither time alone shows
 * activation.
 */
#pragma once
// The monthly card.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_MOON_CARD_DATA_FIELDS(X) \
  X(int64_t, reachTime, {})            \
  X(int64_t, lastGetAwardTime, {})     \
  X(bool, activated, {})

struct MoonCardData {
  STATE_RECORD(MoonCardData, STATE_MOON_CARD_DATA_FIELDS)
};

}  // namespace state
