#pragma once
// Row of TbWuJin: one stage of the endless mode.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_WuJinSetting(F) \
  F(Int, Id, "id")                 \
  F(Int, Scene, "scene")           \
  F(Int, EnemyNum, "enemyNum")     \
  /* end */

CFG_ROW(WuJinSetting, "WuJinSetting")

}  // namespace cfg
