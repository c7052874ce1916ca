#pragma once
// Purpose of a rewarded ad. The values 5 to 12 are also the permanent ad perks (rows of TbLimitAD).
#include <cstdint>

#include "core/NamedEnum.h"

namespace cfg {

#define RUINCITY_AD_TYPES(X)    \
  X(None, 0)                    \
  X(GetZuFangZhongJieAward, 1)  \
  X(GetWaiMaiAward, 2)          \
  X(DoubleGetDailyProAward, 3)  \
  X(AddShengZhangDu, 4)         \
  X(limitAD_sellItemPrice, 5)   \
  X(limitAD_buyItemPrice, 6)    \
  X(limitAD_siWei, 7)           \
  X(limitAD_lesson, 8)          \
  X(limitAD_shengZhangDu, 9)    \
  X(limitAD_chuYi, 10)          \
  X(limitAD_xingDongLi, 11)     \
  X(limitAD_graduateReward, 12) \
  X(TrippleAccompanyPro, 13)    \
  X(GetQiFuAward, 14)           \
  X(TakeAllBaoXiangAward, 15)   \
  X(RegenerateAdoptionP, 16)    \
  X(ADResult, 17)               \
  X(AddJingLi, 18)              \
  X(AddXingDongLi, 19)          \
  X(End, 20)                    \
  /* end */

RUINCITY_NAMED_ENUM(ADType, std::int32_t, RUINCITY_AD_TYPES)

}  // namespace cfg
