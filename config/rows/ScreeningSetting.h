#pragma once
// Row of TbScreening: one forbidden substring.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_ScreeningSetting(F)    \
  F(Int, Id, "id")                        \
  F(String, ScreeningStr, "screeningStr") \
  /* end */

CFG_ROW(ScreeningSetting, "ScreeningSetting")

}  // namespace cfg
