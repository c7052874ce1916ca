#pragma once
// Row of TbAccompany: one keeping-company choice.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_AccompanySetting(F) \
  F(Int, Id, "id")                     \
  F(Text, Name, "name")                \
  F(String, UiName, "uiName")          \
  F(Text, Content, "content")          \
  F(String, ProAdd, "proAdd")          \
  /* end */

CFG_ROW(AccompanySetting, "AccompanySetting")

}  // namespace cfg
