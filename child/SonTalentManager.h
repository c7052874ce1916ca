#pragma once
// The adopted child's talents.
#include <cstdint>

#include "config/rows/SonTalentSetting.h"
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace child {

class SonTalentManager : public core::CommonInstance<SonTalentManager>, public state::AccountHolder {
  friend class core::CommonInstance<SonTalentManager>;
  SonTalentManager() = default;

 public:
  void Init() override;
  // The talent's row while the adopted child has it (sonTalentIdList holds the TbSonTalent id);
  // null without a child or without the talent.
  const cfg::SonTalentSetting* CheckIfHaveTalent(int32_t sonTalentId) const;
};

}  // namespace child
