#pragma once
// The ad perks: stored preference keys that a rewarded ad sets once and nothing clears; a perk
// is owned while its key exists.
#include <string_view>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace services {

class LimitADManager : public core::CommonInstance<LimitADManager>, public state::AccountHolder {
  friend class core::CommonInstance<LimitADManager>;
  LimitADManager() = default;

 public:
  static constexpr const char* limitAD_sellItemPrice = "limitAD_sellItemPrice";
  static constexpr const char* limitAD_buyItemPrice = "limitAD_buyItemPrice";
  static constexpr const char* limitAD_siWei = "limitAD_siWei";
  static constexpr const char* limitAD_lesson = "limitAD_lesson";
  static constexpr const char* limitAD_shengZhangDu = "limitAD_shengZhangDu";
  static constexpr const char* limitAD_chuYi = "limitAD_chuYi";
  static constexpr const char* limitAD_xingDongLi = "limitAD_xingDongLi";
  static constexpr const char* limitAD_graduatedReward = "limitAD_graduatedReward";

  void Init() override;
  // The perk's key exists in the stored preferences (false without preferences).
  static bool HavePerk(std::string_view key);
  // Some ad perk of TbLimitAD is still on offer (its key is not set).
  bool CheckIfHaveLimitAD() const;
  // Some daily ad task can be claimed: today's ads reach its need and its award is not taken.
  bool CheckIfHaveCanGetDailyAwardTask() const;
};

}  // namespace services
