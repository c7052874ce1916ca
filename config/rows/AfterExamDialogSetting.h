#pragma once
// Row of TbAfterExamDialog: one reaction of the parent to an exam result.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_AfterExamDialogSetting(F) \
  F(Int, Id, "id")                           \
  F(Bool, IsGood, "isGood")                  \
  F(Text, Name, "name")                      \
  F(Text, Answer, "answer")                  \
  F(String, ProChange, "proChange")          \
  F(Int, HaoGanAdd, "haoGanAdd")             \
  /* end */

CFG_ROW(AfterExamDialogSetting, "AfterExamDialogSetting")

}  // namespace cfg
