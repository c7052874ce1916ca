#pragma once
// Row of TbPeiXunJiGou: one course of the training institution.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_PeiXunJiGouSetting(F) \
  F(Ref(TbStudy), Id, "id")              \
  F(Text, Name, "name")                  \
  F(Int, Type, "type")                   \
  F(Int, SmallType, "smallType")         \
  F(Text, Des, "des")                    \
  F(Int, NeedMoney, "needMoney")         \
  F(Int, NeedMingSheng, "needMingSheng") \
  /* end */

CFG_ROW(PeiXunJiGouSetting, "PeiXunJiGouSetting")

}  // namespace cfg
