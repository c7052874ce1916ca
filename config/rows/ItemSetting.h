#pragma once
// Row of TbItem: one kind of item.
#include "config/Row.h"
#include "config/enums/ItemType.h"
#include "config/enums/Rarity.h"

namespace cfg::item {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_ItemSetting(F)           \
  F(Int, Id, "id")                          \
  F(Text, Name, "name")                     \
  F(Text, Des, "des")                       \
  F(Text, FunctionDes, "functionDes")       \
  F(String, Icon, "icon")                   \
  F(Int, TagType, "TagType")                \
  F(Enum(::cfg::ItemType), Type, "type")    \
  F(Int, SmallType, "smallType")            \
  F(Enum(::cfg::Rarity), Rarity, "rarity")  \
  F(String, OverLay, "overLay")             \
  F(Long, Limit, "limit")                   \
  F(String, MakeCost, "makeCost")           \
  F(Int, CostXingDongLi, "costXingDongLi")  \
  F(Int, HidePrice, "hidePrice")            \
  F(Long, Price, "price")                   \
  F(Bool, Permanent, "permanent")           \
  F(String, Param1, "param1")               \
  F(String, Param2, "param2")               \
  F(String, Param3, "param3")               \
  F(String, Param4, "param4")               \
  F(String, Aquire, "aquire")               \
  F(Bool, HideInKnapsack, "hideInKnapsack") \
  F(Bool, IsWeapon, "isWeapon")             \
  F(Int, NaiJiu, "naiJiu")                  \
  /* end */

CFG_ROW(ItemSetting, "item.ItemSetting")

}  // namespace cfg::item
