#pragma once
// Row of TbAccompany: one keeping-company choice.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order.
#define CFG_FIELDS_AccompanySetting(F) \
  F(Int, Id, "id")                     \
  F(String, Name, "name")              \
  F(String, UiName, "uiName")          \
  F(String, Content, "content")        \
  F(String, ProAdd, "proAdd")          \
  /* end */

CFG_ROW(AccompanySetting, "AccompanySetting")

}  // namespace cfg
