#pragma once
// Row of TbSonTalent: one child talent.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_SonTalentSetting(F)     \
  F(Int, Id, "id")                         \
  F(Text, Name, "name")                    \
  F(String, Des, "des")                    \
  F(Text, FunctionDes, "functionDes")      \
  F(Int, Rarity, "rarity")                 \
  F(String, Param, "param")                \
  F(OptRef(TbSonTalent), MaoDun, "maoDun") \
  F(Int, Bad, "bad")                       \
  /* end */

CFG_ROW(SonTalentSetting, "SonTalentSetting")

}  // namespace cfg
