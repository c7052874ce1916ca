#pragma once
// Row of TbLanguage: one translation of a Chinese text.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_LanguageSetting(F) \
  F(Int, Id, "id")                    \
  F(String, Cn, "Cn")                 \
  F(String, En, "En")                 \
  /* end */

CFG_ROW(LanguageSetting, "LanguageSetting")

}  // namespace cfg
