#pragma once
// Row of TbDailyADTask: one daily ad task.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_DailyADTaskSetting(F) \
  F(Int, Id, "id")                       \
  F(String, Name, "name")                \
  F(Int, NeedADNum, "needADNum")         \
  F(String, Award, "award")              \
  /* end */

CFG_ROW(DailyADTaskSetting, "DailyADTaskSetting")

}  // namespace cfg
