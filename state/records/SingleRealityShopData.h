/*
 * Carries one shop line as plain numbers and flags, with two 64-bit times. It names its
 * configuration by settingId alone and, unlike StudyData, holds no row link, so the row cannot be
 * reached from the record itself.
 */
#pragma once
// One line of the real-money shop; carried, never created.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_SINGLE_REALITY_SHOP_DATA_FIELDS(X) \
  X(int32_t, settingId, {})                      \
  X(int64_t, lastBuyTime, {})                    \
  X(int64_t, firstBuyTime, {})                   \
  X(int32_t, remainNum, {})                      \
  X(int32_t, totalBoughtNum, {})                 \
  X(int32_t, baoDi10Num, {})                     \
  X(int32_t, baoDi50Num, {})                     \
  X(int32_t, baoDi100Num, {})                    \
  X(bool, adBought, {})                          \
  X(bool, watched, {})

struct SingleRealityShopData {
  STATE_RECORD(SingleRealityShopData, STATE_SINGLE_REALITY_SHOP_DATA_FIELDS)
};

}  // namespace state
