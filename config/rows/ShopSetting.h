#pragma once
// Row of TbShop: one item that a shop can stock.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_ShopSetting(F)    \
  F(Ref(TbItem), Id, "id")           \
  F(String, Name, "name")            \
  F(Int, Weight, "weight")           \
  F(Bool, MustAppear, "mustAppear")  \
  F(Int, LevelUnlock, "levelUnlock") \
  F(Bool, OnlyOnce, "onlyOnce")      \
  F(String, Num, "num")              \
  F(String, Npcid, "npcid")          \
  F(Int, TypeGroup, "typeGroup")     \
  /* end */

CFG_ROW(ShopSetting, "ShopSetting")

}  // namespace cfg
