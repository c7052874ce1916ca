#pragma once
// Row of TbStartStory: the night or morning story of one of the run days 0, 1 and 2.
#include "config/Row.h"
#include "config/enums/StartStoryType.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_StartStorySetting(F)         \
  F(Int, Id, "id")                              \
  F(String, Name, "name")                       \
  F(Enum(::cfg::StartStoryType), Type, "type")  \
  F(Int, Group, "group")                        \
  F(String, Dialog1, "dialog1")                 \
  F(String, Choose, "choose")                   \
  F(String, AfterChoose, "afterChoose")         \
  F(String, Bg, "bg")                           \
  F(String, ChooseProChange, "chooseProChange") \
  /* end */

CFG_ROW(StartStorySetting, "StartStorySetting")

}  // namespace cfg
