#pragma once
// Row of TbResult: one career or run ending.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_ResultSetting(F) \
  F(Int, Id, "id")                  \
  F(Text, Name, "name")             \
  F(Text, Des, "des")               \
  F(String, Dialog, "dialog")       \
  F(Int, Mail, "mail")              \
  F(Int, Reputation, "reputation")  \
  F(Bool, FinishGame, "finishGame") \
  F(Int, ResLevel, "resLevel")      \
  F(Text, ChooseStr, "chooseStr")   \
  F(String, Poem, "poem")           \
  /* end */

CFG_ROW(ResultSetting, "ResultSetting")

}  // namespace cfg
