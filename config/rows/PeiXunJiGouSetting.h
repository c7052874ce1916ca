#pragma once
// Row of TbPeiXunJiGou: one course of the training institution.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order.
#define CFG_FIELDS_PeiXunJiGouSetting(F) \
  F(Int, Id, "id")                       \
  F(String, Name, "name")                \
  F(Int, Type, "type")                   \
  F(Int, SmallType, "smallType")         \
  F(String, Des, "des")                  \
  F(Int, NeedMoney, "needMoney")         \
  F(Int, NeedMingSheng, "needMingSheng") \
  /* end */

CFG_ROW(PeiXunJiGouSetting, "PeiXunJiGouSetting")

}  // namespace cfg
