#pragma once
// What the economy asks of the permanent upgrades (UpgradeManager). Neutral answer: level 0, so
// no bonus. The property-limit bonus is read from GameInfo.upgradeDataList by PropertyManager
// itself; only the eating bonus goes through here.
#include <cstdint>

#include "state/SeamSlot.h"

namespace run {

class UpgradeSeam {
 public:
  virtual ~UpgradeSeam() = default;
  // The bonus of the upgrade type UseItemUltraAddPro for this property, added to each positive
  // gain of it from eating.
  virtual int64_t UseItemAdd(int32_t /*proId*/) const { return 0; }

  static UpgradeSeam& Get() { return state::SeamSlot<UpgradeSeam>::Get(); }
};

}  // namespace run
