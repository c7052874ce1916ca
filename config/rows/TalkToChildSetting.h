#pragma once
// Row of TbTalkToChild: either a pocket-money line set (`Type` 2) or a talk topic (any other `Type`).
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_TalkToChildSetting(F)            \
  F(Int, Id, "id")                                  \
  F(Int, Type, "type")                              \
  F(String, Topic, "topic")                         \
  F(String, Dialog1, "dialog1")                     \
  F(Text, Dialog2, "dialog2")                       \
  F(String, Choose1, "choose1")                     \
  F(String, Choose2, "choose2")                     \
  F(String, Finish1, "finish1")                     \
  F(String, Finish2, "finish2")                     \
  F(String, ProChange1, "proChange1")               \
  F(String, ProChange2, "proChange2")               \
  F(Int, HaoGan1, "haoGan1")                        \
  F(Int, HaoGan2, "haoGan2")                        \
  F(Text, Gender1BlackDialog, "gender1BlackDialog") \
  F(Text, Gender2BlackDialog, "gender2BlackDialog") \
  /* end */

CFG_ROW(TalkToChildSetting, "TalkToChildSetting")

}  // namespace cfg
