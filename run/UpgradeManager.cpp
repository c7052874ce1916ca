#include "run/UpgradeManager.h"

#include <string>

#include "config/readers/UpgradeLadder.h"
#include "state/EconomyCells.h"

namespace run {

int64_t UpgradeValue(const state::GameInfo& account, cfg::UpgradeType type, int32_t key) {
  for (const auto& upgrade : account.upgradeDataList) {
    if (!upgrade || upgrade->curLevel <= 0) continue;
    const cfg::UpgradeSetting* row = upgrade->setting.Row();
    if (!row && cfg::DataTable::table) row = cfg::DataTable::table->TbUpgrade().GetOrDefault(upgrade->id);
    if (!row) {
      state::cells::ReportBadRowOnce("TbUpgrade", upgrade->id, "owned upgrade has no row");
      continue;
    }
    if (row->Type != type) continue;
    auto ladder = state::cells::Read(cfg::readers::ReadUpgradeLadder(*row), "TbUpgrade", row->Id);
    if (!ladder) continue;
    if (key > 0 && ladder->target != key) continue;
    if (upgrade->curLevel > ladder->TopLevel())
      state::cells::ReportBadRowOnce(
          "TbUpgrade", row->Id,
          "owned level " + std::to_string(upgrade->curLevel) + " is above the top level; the top value counts");
    return ladder->Effect(upgrade->curLevel);
  }
  return 0;
}

void UpgradeManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

int64_t UpgradeManager::UseItemAdd(int32_t proId) const {
  return gameInfo ? UpgradeValue(*gameInfo, cfg::UpgradeType::UseItemUltraAddPro, proId) : 0;
}

}  // namespace run
