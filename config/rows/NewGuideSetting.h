#pragma once
// Row of TbNewGuide: one highlight guide, a sequence of on-screen objects that the player clicks in turn.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_NewGuideSetting(F) \
  F(Int, Id, "id")                    \
  F(String, Comment, "comment")       \
  F(String, Txt, "txt")               \
  F(String, ObjPath, "objPath")       \
  /* end */

CFG_ROW(NewGuideSetting, "NewGuideSetting")

}  // namespace cfg
