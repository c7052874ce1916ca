#pragma once
// Row of TbTask: one task: a target on one permanent counter of the account.
#include "config/Row.h"

namespace cfg {

// Field list: F(type, field, JSON key), in declared order (types and marks: config/Row.h).
#define CFG_FIELDS_TaskSetting(F)                                                           \
  F(Int, Id, "id")                                                                          \
  F(String, Name, "name")                                                                   \
  F(String, Des, "des")                                                                     \
  F(String, BeiZhu, "beiZhu")                                                               \
  F(Int, Type, "type")                                                                      \
  F(String, Param, "param")                                                                 \
  F(Bool, SteamAchievement, "steamAchievement")                                             \
  F(Bool, XinShou, "xinShou")                                                               \
  F(OptRef(TbActivity), AccomplishAppearActivityNextDay, "accomplishAppearActivityNextDay") \
  F(OptRef(TbNPC), AccomplishNPCAppear, "accomplishNPCAppear")                              \
  /* end */

CFG_ROW(TaskSetting, "TaskSetting")

}  // namespace cfg
