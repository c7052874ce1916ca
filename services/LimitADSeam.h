#pragma once
// What the economy asks of the ad perks (LimitADManager). Neutral answer: the action-point perk
// is not owned.
#include "state/SeamSlot.h"

namespace services {

class LimitADSeam {
 public:
  virtual ~LimitADSeam() = default;
  // The stored preference key LimitADManager.limitAD_xingDongLi exists.
  virtual bool HaveXingDongLiPerk() const { return false; }

  static LimitADSeam& Get() { return state::SeamSlot<LimitADSeam>::Get(); }
};

}  // namespace services
