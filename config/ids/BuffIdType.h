#pragma once
// Buff ids that code tests, with what their Param1 holds.
#include <cstdint>

namespace cfg {

enum class BuffIdType : std::int32_t {
  None = 0,
  ZhuanZhu = 10001,   // Param1 int: added to each lesson-value gain of study
  DouZhi = 10002,     // Param1 long: energy gained at the day end
  XingFu = 10003,     // Param1 int: affection gained at the day end; dark falls
  KaiQiao = 10004,    // Param1 int: added to the progress of each study entry
  YuKuai = 10005,     // Param1 not read
  ZhenJing = 10006,   // Param1 not read
  LingGuang = 10007,  // Param1 int: added to each aptitude gain of study
};

}  // namespace cfg
