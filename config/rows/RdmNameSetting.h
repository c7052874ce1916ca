#pragma once
// Row of TbRdmName: up to one entry of each of the three name pools.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_RdmNameSetting(F)  \
  F(Int, Id, "id")                    \
  F(String, FamilyName, "familyName") \
  F(String, Male, "male")             \
  F(String, Female, "female")         \
  /* end */

CFG_ROW(RdmNameSetting, "RdmNameSetting")

}  // namespace cfg
