#pragma once
// A bug report's progress: declared, never created, not part of the save.
#include "state/records/RecordTypes.h"

namespace state {

#define STATE_BUG_DATA_FIELDS(X) X(float, process, {})

struct BugData {
  STATE_RECORD(BugData, STATE_BUG_DATA_FIELDS)
};

}  // namespace state
