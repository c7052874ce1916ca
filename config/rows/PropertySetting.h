#pragma once
// Row of TbProperty: one property.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_PropertySetting(F)           \
  F(Int, Id, "id")                              \
  F(Text, Name, "name")                         \
  F(String, Icon, "icon")                       \
  F(Text, Des, "des")                           \
  F(Bool, TopShow, "topShow")                   \
  F(Long, InitNum, "initNum")                   \
  F(Long, InitLimit, "initLimit")               \
  F(Bool, ShowLimit, "showLimit")               \
  F(Bool, BasePro, "basePro")                   \
  F(Bool, Blocked, "blocked")                   \
  F(Bool, Lesson, "lesson")                     \
  F(Bool, SiWei, "siWei")                       \
  F(Bool, IsChild, "isChild")                   \
  F(OptRef(TbProperty), TalentPro, "talentPro") \
  /* end */

CFG_ROW(PropertySetting, "PropertySetting")

}  // namespace cfg
