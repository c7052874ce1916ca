#pragma once
// Row of TbBaoXiang: one possible find in the chests of one chest NPC.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_BaoXiangSetting(F)         \
  F(Int, Id, "id")                            \
  F(Ref(TbItem), ItemId, "itemId")            \
  F(Ref(TbNPC), BaoXiangType, "baoXiangType") \
  F(String, Name, "name")                     \
  F(String, Des, "des")                       \
  F(Int, Rate, "rate")                        \
  F(Int, Num, "num")                          \
  F(Int, Price, "price")                      \
  F(String, SellParam, "sellParam")           \
  F(String, HideDes, "hideDes")               \
  /* end */

CFG_ROW(BaoXiangSetting, "BaoXiangSetting")

}  // namespace cfg
