#pragma once
// The endless run's night choice. In memory only: the choice stays until the next one.
#include <cstdint>

#include "config/rows/WuJinSetting.h"
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"
#include "world/WuJinNextDayChooseType.h"

namespace world {

class WuJinManager : public core::CommonInstance<WuJinManager>, public state::AccountHolder {
  friend class core::CommonInstance<WuJinManager>;
  WuJinManager() = default;

 public:
  void Init() override;

  WuJinNextDayChooseType wuJinNextDayChooseType = WuJinNextDayChooseType::None;
  // The TbWuJin row of the current endless stage; its EnemyNum limits a boss night's enemies.
  const cfg::WuJinSetting* curWuJinSetting = nullptr;

  // A property the pray raises: Health, San, LiLiang, TiNeng or MinJie, drawn uniformly.
  int32_t GenerateAddProId() const;
  // An endless run on the night the boss was chosen: fights cost nothing and escape is refused.
  // The run is the caller's (start-up does not initialise this manager).
  bool IsBossDay(const state::SingleGameData* run) const;
};

}  // namespace world
