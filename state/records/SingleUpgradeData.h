#pragma once
// One permanent upgrade and its level.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_SINGLE_UPGRADE_DATA_FIELDS(X) \
  X(int32_t, id, {})                        \
  X(Link<RowKind::Upgrade>, setting, {})    \
  X(int32_t, curLevel, {})

struct SingleUpgradeData {
  STATE_RECORD(SingleUpgradeData, STATE_SINGLE_UPGRADE_DATA_FIELDS)
};

}  // namespace state
