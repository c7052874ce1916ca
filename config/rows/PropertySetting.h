#pragma once
// Row of TbProperty: one property.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order.
#define CFG_FIELDS_PropertySetting(F) \
  F(Int, Id, "id")                    \
  F(String, Name, "name")             \
  F(String, Icon, "icon")             \
  F(String, Des, "des")               \
  F(Bool, TopShow, "topShow")         \
  F(Long, InitNum, "initNum")         \
  F(Long, InitLimit, "initLimit")     \
  F(Bool, ShowLimit, "showLimit")     \
  F(Bool, BasePro, "basePro")         \
  F(Bool, Blocked, "blocked")         \
  F(Bool, Lesson, "lesson")           \
  F(Bool, SiWei, "siWei")             \
  F(Bool, IsChild, "isChild")         \
  F(Int, TalentPro, "talentPro")      \
  /* end */

CFG_ROW(PropertySetting, "PropertySetting")

}  // namespace cfg
