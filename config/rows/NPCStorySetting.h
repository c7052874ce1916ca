#pragma once
// Row of TbNPCStory: either a short talk of a story NPC (non-blank `HaoGan`) or the long story of one affection stage
// (`LongStoryPeriod` above 0).
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_NPCStorySetting(F)        \
  F(Int, Id, "id")                           \
  F(Ref(TbNPC), NpcId, "npcId")              \
  F(String, Name, "name")                    \
  F(String, HaoGan, "haoGan")                \
  F(String, Content, "content")              \
  F(Int, HaoGanAdd, "haoGanAdd")             \
  F(Bool, Once, "once")                      \
  F(Int, LongStoryPeriod, "longStoryPeriod") \
  F(String, Param1, "param1")                \
  /* end */

CFG_ROW(NPCStorySetting, "NPCStorySetting")

}  // namespace cfg
