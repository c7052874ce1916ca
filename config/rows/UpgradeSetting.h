#pragma once
// Row of TbUpgrade: one permanent upgrade with levels, bought with rebirth coins (item 50001).
#include "config/Row.h"
#include "config/enums/UpgradeType.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_UpgradeSetting(F)        \
  F(Int, Id, "id")                          \
  F(Enum(::cfg::UpgradeType), Type, "type") \
  F(String, NextLvNeedNum, "nextLvNeedNum") \
  F(Text, Name, "name")                     \
  F(String, Icon, "icon")                   \
  F(Text, Des, "des")                       \
  F(String, DesParam, "desParam")           \
  F(String, Param1, "param1")               \
  F(String, Param2, "param2")               \
  F(Bool, Abandon, "abandon")               \
  /* end */

CFG_ROW(UpgradeSetting, "UpgradeSetting")

}  // namespace cfg
