#pragma once
// One cloud-save entry. Not part of the save.
#include "state/records/RecordTypes.h"

namespace state {

#define STATE_YUN_CUN_DANG_FIELDS(X) \
  X(Text, name, {})                  \
  X(Text, time, {})

struct YunCunDang {
  STATE_RECORD(YunCunDang, STATE_YUN_CUN_DANG_FIELDS)
};

}  // namespace state
