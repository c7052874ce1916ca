#pragma once
// Row of TbPlant: one crop.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_PlantSetting(F) \
  F(Ref(TbItem), Id, "id")         \
  F(Text, Name, "name")            \
  F(String, ZhouQi, "zhouQi")      \
  F(String, Icon, "icon")          \
  /* end */

CFG_ROW(PlantSetting, "PlantSetting")

}  // namespace cfg
