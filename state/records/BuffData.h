/*
 * Pairs a buff's id and Buff row link with its own running values: two integer parameters, one
 * float parameter and a layer count.
 */
#pragma once
// One active buff.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_BUFF_DATA_FIELDS(X)     \
  X(int32_t, id, {})                  \
  X(Link<RowKind::Buff>, setting, {}) \
  X(int32_t, intParam1, {})           \
  X(int32_t, intParam2, {})           \
  X(float, floatParam1, {})           \
  X(int32_t, curLayer, {})

struct BuffData {
  STATE_RECORD(BuffData, STATE_BUFF_DATA_FIELDS)
};

}  // namespace state
