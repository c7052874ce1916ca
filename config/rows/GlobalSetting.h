#pragma once
// Row of TbGlobal: one named tuning constant whose value is a text.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_GlobalSetting(F) \
  F(Int, Id, "id")                  \
  F(String, Name, "name")           \
  F(String, Param, "param")         \
  F(String, HideDes, "hideDes")     \
  /* end */

CFG_ROW(GlobalSetting, "GlobalSetting")

}  // namespace cfg
