#pragma once
// Row of TbScene: one scene or map location.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_SceneSetting(F)                                  \
  F(Int, Id, "id")                                                  \
  F(Text, Name, "name")                                             \
  F(String, SmallIcon, "smallIcon")                                 \
  F(String, PrefabName, "prefabName")                               \
  F(Bool, IsSceneParent, "isSceneParent")                           \
  F(String, Des, "des")                                             \
  F(String, Bg, "bg")                                               \
  F(String, JingJieZhiAddPerPeriod, "jingJieZhiAddPerPeriod")       \
  F(String, PerPeriodJingJieZhiAddNum, "perPeriodJingJieZhiAddNum") \
  F(Bool, IsPos, "isPos")                                           \
  F(Bool, HavePossibleBox, "havePossibleBox")                       \
  F(Bool, InitUnlocked, "initUnlocked")                             \
  F(Int, BaoLuZhi, "baoLuZhi")                                      \
  F(Int, WeiXianDu, "weiXianDu")                                    \
  F(Int, MaxEnemyNum, "maxEnemyNum")                                \
  F(String, EnemyGroup, "enemyGroup")                               \
  F(Int, EnemyBaoXiang, "enemyBaoXiang")                            \
  /* end */

CFG_ROW(SceneSetting, "SceneSetting")

}  // namespace cfg
