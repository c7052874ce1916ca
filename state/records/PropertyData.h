#pragma once
// One property value of the run.
#include "state/records/RecordTypes.h"
#include "state/records/SavedEnums.h"

namespace state {

#define STATE_PROPERTY_DATA_FIELDS(X) \
  X(int32_t, id, {})                  \
  X(int64_t, num, {})                 \
  X(int64_t, limit, {})               \
  X(float, baiFen, {})                \
  X(Link<RowKind::Property>, setting, {})

struct PropertyData {
  STATE_RECORD(PropertyData, STATE_PROPERTY_DATA_FIELDS)

  // num = val truncated toward zero.
  void SetProVal(float val);
  // num += val truncated toward zero; the id is not used.
  void AddProVal(int32_t id, float val);
  // A new record with the same id, num, limit and baiFen, and no row link.
  Ptr<PropertyData> Copy() const;
};

}  // namespace state
