#pragma once
// Row of TbBuff: one buff.
#include "config/Row.h"
#include "config/enums/BuffType.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_BuffSetting(F)           \
  F(Int, Id, "id")                          \
  F(Text, Name, "name")                     \
  F(Enum(::cfg::BuffType), Type, "type")    \
  F(Text, Des, "des")                       \
  F(String, SeriousDes, "seriousDes")       \
  F(String, HideDes, "hideDes")             \
  F(Int, SustainTime, "sustainTime")        \
  F(Bool, Bad, "bad")                       \
  F(Bool, JiBing, "jiBing")                 \
  F(Bool, CanDaZhenCured, "canDaZhenCured") \
  F(String, Param1, "param1")               \
  F(String, Param2, "param2")               \
  F(String, Param3, "param3")               \
  /* end */

CFG_ROW(BuffSetting, "BuffSetting")

}  // namespace cfg
