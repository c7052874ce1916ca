#pragma once
// Row of TbZhanLing: one battle-pass level.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_ZhanLingSetting(F)    \
  F(Int, Id, "id")                       \
  F(Int, NextLvNeedExp, "nextLvNeedExp") \
  F(String, Award1, "award1")            \
  F(String, Award2, "award2")            \
  /* end */

CFG_ROW(ZhanLingSetting, "ZhanLingSetting")

}  // namespace cfg
