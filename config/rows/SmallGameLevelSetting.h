#pragma once
// Row of TbSmallGameLevel: one idle level of the small game.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_SmallGameLevelSetting(F) \
  F(Int, Id, "id")                          \
  F(Text, Name, "name")                     \
  F(String, Des, "des")                     \
  F(Int, ZuanShi, "zuanShi")                \
  F(Int, JinBi, "jinBi")                    \
  F(String, EquipRateMin, "equipRateMin")   \
  F(String, EquipRateMax, "equipRateMax")   \
  F(Int, ZhanLiNeed, "zhanLiNeed")          \
  /* end */

CFG_ROW(SmallGameLevelSetting, "SmallGameLevelSetting")

}  // namespace cfg
