#pragma once
// Row of TbBuilding: one kind of home building.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_BuildingSetting(F)                       \
  F(Int, Id, "id")                                          \
  F(Text, Name, "name")                                     \
  F(String, Des, "des")                                     \
  F(String, NeedMat, "needMat")                             \
  F(String, Icon, "icon")                                   \
  F(Int, CostTime, "costTime")                              \
  F(Int, CostXingDongLi, "costXingDongLi")                  \
  F(Bool, InitUnlock, "initUnlock")                         \
  F(String, UpgradeName, "upgradeName")                     \
  F(String, UpgradeDes, "upgradeDes")                       \
  F(String, UpgradeCost, "upgradeCost")                     \
  F(String, UpgradeCostTime, "upgradeCostTime")             \
  F(String, UpgradeCostXingDongLi, "upgradeCostXingDongLi") \
  F(String, UpgradeUnlock, "upgradeUnlock")                 \
  F(String, UpgradeUnlockItem, "upgradeUnlockItem")         \
  F(String, Param1, "param1")                               \
  F(String, Param2, "param2")                               \
  F(String, Param3, "param3")                               \
  /* end */

CFG_ROW(BuildingSetting, "BuildingSetting")

}  // namespace cfg
