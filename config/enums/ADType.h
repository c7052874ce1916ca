#pragma once
// Purpose of a rewarded ad. The values 5 to 12 are also the permanent ad perks (rows of TbLimitAD).
#include <cstdint>

namespace cfg {

enum class ADType : std::int32_t {
  None = 0,
  GetZuFangZhongJieAward = 1,
  GetWaiMaiAward = 2,
  DoubleGetDailyProAward = 3,
  AddShengZhangDu = 4,
  limitAD_sellItemPrice = 5,
  limitAD_buyItemPrice = 6,
  limitAD_siWei = 7,
  limitAD_lesson = 8,
  limitAD_shengZhangDu = 9,
  limitAD_chuYi = 10,
  limitAD_xingDongLi = 11,
  limitAD_graduateReward = 12,
  TrippleAccompanyPro = 13,
  GetQiFuAward = 14,
  TakeAllBaoXiangAward = 15,
  RegenerateAdoptionP = 16,
  ADResult = 17,
  AddJingLi = 18,
  AddXingDongLi = 19,
  End = 20,
};

}  // namespace cfg
