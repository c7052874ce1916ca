#pragma once
// One level of the small games.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_SMALL_GAME_LEVEL_DATA_FIELDS(X) \
  X(int32_t, levelId, {})                     \
  X(Link<RowKind::SmallGameLevel>, setting, {})

struct SmallGameLevelData {
  STATE_RECORD(SmallGameLevelData, STATE_SMALL_GAME_LEVEL_DATA_FIELDS)
};

}  // namespace state
