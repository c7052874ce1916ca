#pragma once
// Purpose of a rewarded ad. The values 5 to 12 are the permanent ad perks (rows of TbLimitAD);
// the ads subsystem adds the other purposes.
#include <cstdint>

namespace cfg {

enum class ADType : std::int32_t {
  limitAD_sellItemPrice = 5,
  limitAD_buyItemPrice = 6,
  limitAD_siWei = 7,
  limitAD_lesson = 8,
  limitAD_shengZhangDu = 9,
  limitAD_chuYi = 10,
  limitAD_xingDongLi = 11,
  limitAD_graduateReward = 12,
};

}  // namespace cfg
