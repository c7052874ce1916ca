#pragma once
// Row of TbSonMail: one letter of the graduates of one career.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_SonMailSetting(F)     \
  F(Int, Id, "id")                       \
  F(Ref(TbResult), ResultId, "resultId") \
  F(String, ResultName, "resultName")    \
  F(Int, Order, "order")                 \
  F(String, Content, "content")          \
  F(String, Item, "item")                \
  F(Int, Frequency, "frequency")         \
  F(Int, MingSheng, "mingSheng")         \
  /* end */

CFG_ROW(SonMailSetting, "SonMailSetting")

}  // namespace cfg
