#pragma once
// The permanent ad perks: the rows of TbLimitAD are the ADType values 5 to 12, and each perk's
// effect is stored under a preference key that the feature tests.
#include <cstdint>

#include "config/enums/ADType.h"

namespace cfg::ids {

inline constexpr std::int32_t kAdPerkFirst = 5;
inline constexpr std::int32_t kAdPerkLast = 12;

constexpr bool IsAdPerk(std::int32_t id) { return id >= kAdPerkFirst && id <= kAdPerkLast; }

// The preference key that marks a perk's effect as owned; nullptr for a value that is no perk.
// The key of the graduate-reward perk differs from its member name.
constexpr const char* AdPerkEffectKey(ADType type) {
  switch (type) {
    case ADType::limitAD_sellItemPrice: return "limitAD_sellItemPrice";
    case ADType::limitAD_buyItemPrice: return "limitAD_buyItemPrice";
    case ADType::limitAD_siWei: return "limitAD_siWei";
    case ADType::limitAD_lesson: return "limitAD_lesson";
    case ADType::limitAD_shengZhangDu: return "limitAD_shengZhangDu";
    case ADType::limitAD_chuYi: return "limitAD_chuYi";
    case ADType::limitAD_xingDongLi: return "limitAD_xingDongLi";
    case ADType::limitAD_graduateReward: return "limitAD_graduatedReward";
    default: return nullptr;
  }
}

}  // namespace cfg::ids
