#pragma once
// Row of TbStudy: one course of the day plan.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_StudySetting(F)                      \
  F(Int, Id, "id")                                      \
  F(Text, Name, "name")                                 \
  F(String, ProAddDes, "proAddDes")                     \
  F(String, UnlockProCondition, "unlockProCondition")   \
  F(Int, UnlockHaoGanNeed, "unlockHaoGanNeed")          \
  F(String, BestPro, "bestPro")                         \
  F(String, Process, "process")                         \
  F(Int, Type, "type")                                  \
  F(Int, SmallType, "smallType")                        \
  F(Int, StudyScore, "studyScore")                      \
  F(String, PerTimeAddPro, "perTimeAddPro")             \
  F(String, PerTimeAddLessonPro, "perTimeAddLessonPro") \
  F(String, ConsumePro, "consumePro")                   \
  F(String, ConsumeItem, "consumeItem")                 \
  F(String, HaoGanAdd, "haoGanAdd")                     \
  F(Text, CommentStr, "commentStr")                     \
  F(Bool, InitUnlock, "initUnlock")                     \
  F(Bool, NpcUnlock, "npcUnlock")                       \
  /* end */

CFG_ROW(StudySetting, "StudySetting")

}  // namespace cfg
