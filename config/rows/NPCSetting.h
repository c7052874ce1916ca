#pragma once
// Row of TbNPC: one NPC of the town.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_NPCSetting(F)                 \
  F(Int, Id, "id")                               \
  F(Text, Name, "name")                          \
  F(Int, Type, "type")                           \
  F(String, JiaoHuIcon, "jiaoHuIcon")            \
  F(Int, Gender, "gender")                       \
  F(String, Portrait, "portrait")                \
  F(String, Ske, "ske")                          \
  F(String, Des, "des")                          \
  F(OptRef(TbScene), BelongScene, "belongScene") \
  F(String, HideDes, "hideDes")                  \
  F(Bool, CannotMove, "cannotMove")              \
  F(Int, ShowRate, "showRate")                   \
  F(Int, MaxUseNumPerDay, "maxUseNumPerDay")     \
  F(String, Cost, "cost")                        \
  F(String, Acquire, "acquire")                  \
  F(String, Param1, "param1")                    \
  F(String, Param2, "param2")                    \
  F(String, Param3, "param3")                    \
  F(String, Param4, "param4")                    \
  F(String, Param5, "param5")                    \
  F(String, FinishDialog, "finishDialog")        \
  F(Int, HidePredictAtMap, "hidePredictAtMap")   \
  F(Int, ResultType, "resultType")               \
  F(Bool, Abandon, "abandon")                    \
  F(String, JieDan, "jieDan")                    \
  F(String, NeedWaiMai, "needWaiMai")            \
  /* end */

CFG_ROW(NPCSetting, "NPCSetting")

}  // namespace cfg
