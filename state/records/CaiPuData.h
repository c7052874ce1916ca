/*
 * Keeps a recipe's id and link to its CaiPu row together with the experience gathered on it.
 */
#pragma once
// One unlocked recipe.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_CAI_PU_DATA_FIELDS(X) \
  X(int32_t, id, {})                \
  X(int32_t, exp, {})               \
  X(Link<RowKind::CaiPu>, setting, {})

struct CaiPuData {
  STATE_RECORD(CaiPuData, STATE_CAI_PU_DATA_FIELDS)
};

}  // namespace state
