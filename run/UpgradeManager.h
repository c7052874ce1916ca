#pragma once
// The account's permanent upgrades: the records kept in step with the upgrade table, the sale of
// the next level for rebirth coins, and the values of the upgrades. The value rule (the first
// owned record of a type and key gives its level's value) is one function, UpgradeValue, which
// every reader shares.
#include <cstdint>

#include "config/enums/UpgradeType.h"
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace run {

// Types whose value is keyed by Param2: a property id (1, 3) or a weapon type (11).
bool IsKeyedUpgradeType(cfg::UpgradeType type);

// The value of an upgrade type: the first record of upgradeDataList with curLevel > 0 whose row
// has this Type and, for a keyed type, whose Param2 equals the key; its value is entry
// curLevel - 1 of Param1. 0 when no record matches, when its ladder does not read (the record is
// skipped) and when its level is past the ladder's top (logged once).
int64_t UpgradeValue(const state::GameInfo& account, cfg::UpgradeType type, int32_t key = 0);

class UpgradeManager : public core::CommonInstance<UpgradeManager>, public state::AccountHolder {
  friend class core::CommonInstance<UpgradeManager>;
  UpgradeManager() = default;

 public:
  // Rebirth coins of the growth screen's ad button, and the seconds between two such grants.
  static constexpr int32_t ADGetLunHuiBiNum = 2000;
  static constexpr int32_t lunHuiBiCD = 600;

  // Caches the account and keeps the records in step with the table: a record of a row that
  // left the table goes (last to first), every row without a record gets one at level 0 at the
  // end, in table order. Two records of one id both stay; rows marked Abandon get records too.
  // Every record is linked to its row.
  void Init() override;
  // Unlocks or raises the upgrade by one level for the price of that level in rebirth coins
  // (item 50001), posts OnUpgrade and saves. At the top level nothing happens; too few coins:
  // "轮回币不足" and nothing changes.
  void OnUpgrade(const state::Ptr<state::SingleUpgradeData>& data);
  // The first record of that id; null when there is none.
  state::Ptr<state::SingleUpgradeData> FindUpgradeDataById(int32_t id) const;

  // The value of type UseItemUltraAddPro for this property: added to each positive gain of it
  // from eating.
  int64_t UseItemAdd(int32_t proId) const;
  // The value of type WeaponDamage for that weapon type (percent of the damage factor).
  int64_t UltraWeaponDamageAdd(int32_t weaponType) const;
  // The values of WorkMoneyAdd, NaiJiu and WorkSpeed; no feature applies them.
  int64_t UltraWorkAddBaiFen() const;
  int64_t UltraNaiJiuAdd() const;
  int64_t UltraWorkSpeedAdd() const;
};

}  // namespace run
