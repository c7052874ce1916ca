/*
 * Links two rows, one for the lesson and one for its events; progress and completion are separate
 * fields, so raising process does not by itself set accomplished.
 */
#pragma once
// One lesson of the child.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_STUDY_DATA_FIELDS(X)                      \
  X(int32_t, id, {})                                    \
  X(Link<RowKind::Study>, studySetting, {})             \
  X(int32_t, process, {})                               \
  X(Link<RowKind::StudyEvents>, studyEventsSetting, {}) \
  X(bool, accomplished, {})

struct StudyData {
  STATE_RECORD(StudyData, STATE_STUDY_DATA_FIELDS)
};

}  // namespace state
