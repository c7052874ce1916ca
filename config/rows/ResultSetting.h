#pragma once
// Row of TbResult: one career or run ending.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order.
#define CFG_FIELDS_ResultSetting(F) \
  F(Int, Id, "id")                  \
  F(String, Name, "name")           \
  F(String, Des, "des")             \
  F(String, Dialog, "dialog")       \
  F(Int, Mail, "mail")              \
  F(Int, Reputation, "reputation")  \
  F(Bool, FinishGame, "finishGame") \
  F(Int, ResLevel, "resLevel")      \
  F(String, ChooseStr, "chooseStr") \
  F(String, Poem, "poem")           \
  /* end */

CFG_ROW(ResultSetting, "ResultSetting")

}  // namespace cfg
