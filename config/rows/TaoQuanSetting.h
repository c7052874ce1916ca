#pragma once
// Row of TbTaoQuan: one ring-toss prize.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_TaoQuanSetting(F) \
  F(Ref(TbItem), Id, "id")           \
  F(String, Name, "name")            \
  F(Int, Level, "level")             \
  /* end */

CFG_ROW(TaoQuanSetting, "TaoQuanSetting")

}  // namespace cfg
