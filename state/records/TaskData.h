#pragma once
// A task record: declared, never created, not part of the save. Has no fields.
#include "state/records/RecordTypes.h"

namespace state {

#define STATE_TASK_DATA_FIELDS(X)

struct TaskData {
  STATE_RECORD(TaskData, STATE_TASK_DATA_FIELDS)
};

}  // namespace state
