#pragma once
// Row of TbTalent: one talent.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_TalentSetting(F)                   \
  F(Int, Id, "id")                                    \
  F(Text, Name, "name")                               \
  F(Int, Rarity, "rarity")                            \
  F(Text, Des, "des")                                 \
  F(Text, FunctionDes, "functionDes")                 \
  F(String, Param1, "param1")                         \
  F(String, BeiZhu, "beiZhu")                         \
  F(Bool, InitHave, "initHave")                       \
  F(Bool, Blocked, "blocked")                         \
  F(Bool, FunctionalOnlyStart, "functionalOnlyStart") \
  /* end */

CFG_ROW(TalentSetting, "TalentSetting")

}  // namespace cfg
