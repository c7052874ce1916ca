#pragma once
// Row of TbCaiPu: one recipe of the kitchen.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_CaiPuSetting(F)       \
  F(Int, Id, "id")                       \
  F(Text, Name, "name")                  \
  F(String, Des, "des")                  \
  F(String, ProAdd, "proAdd")            \
  F(String, NeedMat, "needMat")          \
  F(Int, HaoGan, "haoGan")               \
  F(Int, ChuYiAdd, "chuYiAdd")           \
  F(Bool, InitUnlock, "initUnlock")      \
  F(Int, NeedCookLevel, "needCookLevel") \
  F(Float, SecondAngle, "secondAngle")   \
  F(Float, ThirdAngle, "thirdAngle")     \
  F(Int, InitSpeed, "initSpeed")         \
  F(String, ResItem, "resItem")          \
  F(Int, MaxExp, "maxExp")               \
  F(OptRef(TbBuff), Buff, "buff")        \
  /* end */

CFG_ROW(CaiPuSetting, "CaiPuSetting")

}  // namespace cfg
