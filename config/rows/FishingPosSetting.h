#pragma once
// Row of TbFishingPos: one fishing spot and one step of the fishing-level ladder.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_FishingPosSetting(F)  \
  F(Int, Id, "id")                       \
  F(Text, Name, "name")                  \
  F(Text, Des, "des")                    \
  F(String, UiName, "uiName")            \
  F(String, SceneBgName, "sceneBgName")  \
  F(Float, PaoGanSpeed, "paoGanSpeed")   \
  F(String, FishId, "fishId")            \
  F(String, FishWeight, "fishWeight")    \
  F(Int, NaiXin, "naiXin")               \
  F(Int, NeedExp, "needExp")             \
  F(Int, NeedMingSheng, "needMingSheng") \
  /* end */

CFG_ROW(FishingPosSetting, "FishingPosSetting")

}  // namespace cfg
