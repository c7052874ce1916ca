#pragma once
// Row of TbPosCostXingDongLi: only the first row in file order is read.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_PosCostXingDongLiSetting(F) \
  F(Int, Id, "id")                             \
  F(String, Param, "param")                    \
  /* end */

CFG_ROW(PosCostXingDongLiSetting, "PosCostXingDongLiSetting")

}  // namespace cfg
