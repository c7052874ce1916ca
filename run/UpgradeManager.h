#pragma once
// The account's permanent upgrades. The value rule (the first owned record of a type and key
// gives its level's value) is one function, UpgradeValue, which every reader shares.
#include <cstdint>

#include "config/enums/UpgradeType.h"
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace run {

// The value of an upgrade type: the first record of upgradeDataList with curLevel > 0 whose row
// has this Type and, for a keyed type (key > 0), whose Param2 equals the key; its value is entry
// curLevel - 1 of Param1. 0 when no record matches or its ladder does not read (logged once).
int64_t UpgradeValue(const state::GameInfo& account, cfg::UpgradeType type, int32_t key = 0);

class UpgradeManager : public core::CommonInstance<UpgradeManager>, public state::AccountHolder {
  friend class core::CommonInstance<UpgradeManager>;
  UpgradeManager() = default;

 public:
  void Init() override;
  // The value of type UseItemUltraAddPro for this property: added to each positive gain of it
  // from eating.
  int64_t UseItemAdd(int32_t proId) const;
};

}  // namespace run
