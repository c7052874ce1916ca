#pragma once
// Row of TbActivity: one kind of city activity.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_ActivitySetting(F) \
  F(Int, Id, "id")                    \
  F(Text, Name, "name")               \
  F(Text, Content, "content")         \
  F(Int, Type, "type")                \
  F(Text, Pos, "pos")                 \
  F(String, Npc, "npc")               \
  F(String, ProNeed, "proNeed")       \
  F(String, ProAdd, "proAdd")         \
  F(Int, RemainDay, "remainDay")      \
  F(Bool, Blocked, "blocked")         \
  F(String, Param1, "param1")         \
  F(String, Param2, "param2")         \
  F(String, Param3, "param3")         \
  /* end */

CFG_ROW(ActivitySetting, "ActivitySetting")

}  // namespace cfg
