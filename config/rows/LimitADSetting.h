#pragma once
// Row of TbLimitAD: one ad perk.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_LimitADSetting(F) \
  F(Int, Id, "id")                   \
  F(Text, Label, "label")            \
  F(Text, Name, "name")              \
  F(String, Key, "key")              \
  F(String, Ske, "ske")              \
  /* end */

CFG_ROW(LimitADSetting, "LimitADSetting")

}  // namespace cfg
