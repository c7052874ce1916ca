/*
 * Keeps the account's upgrade records in step with TbUpgrade, sells levels and works out the bonus
 * of an upgrade type. Init brings the list in order and links the records to their rows; OnUpgrade
 * then raises curLevel on a record. The bonus queries scan that same list through UpgradeValue and
 * cache nothing, so a bought level counts at the next query.
 */
#include "run/UpgradeManager.h"

#include <set>
#include <string>
#include <vector>

#include "config/ids/ItemIdType.h"
#include "config/readers/UpgradeLadder.h"
#include "core/EventCenter.h"
#include "engine/Log.h"
#include "state/EconomyCells.h"
#include "state/ItemManager.h"
#include "state/save/ArchiveManager.h"
#include "ui/PanelManager.h"

namespace run {

namespace {

constexpr auto kUpgradeLunHuiBi = static_cast<int32_t>(cfg::ItemIdType::LunHuiBi);

// Falls back to a lookup by id, so a record not yet linked to its row can still be valued or sold.
// Null when no table is loaded or the id is not in it.
const cfg::UpgradeSetting* RowOf(const state::SingleUpgradeData& upgrade) {
  if (upgrade.setting.HasRow()) return upgrade.setting.Row();
  return cfg::DataTable::table ? cfg::DataTable::table->TbUpgrade().GetOrDefault(upgrade.id) : nullptr;
}

}  // namespace

bool IsKeyedUpgradeType(cfg::UpgradeType type) {
  using T = cfg::UpgradeType;
  return type == T::ProLimitAdd || type == T::UseItemUltraAddPro || type == T::WeaponDamage;
}

int64_t UpgradeValue(const state::GameInfo& account, cfg::UpgradeType type, int32_t key) {
  const bool keyed = IsKeyedUpgradeType(type);
  for (const auto& upgrade : account.upgradeDataList) {
    // Records at level 0 are passed over, so one not yet bought does not hide a later owned record
    // of the same type.
    if (!upgrade || upgrade->curLevel <= 0) continue;
    const cfg::UpgradeSetting* row = RowOf(*upgrade);
    if (!row) {
      state::cells::ReportBadRowOnce("TbUpgrade", upgrade->id, "owned upgrade has no row");
      continue;
    }
    if (row->Type != type) continue;
    auto ladder = state::cells::Read(cfg::readers::ReadUpgradeLadder(*row), "TbUpgrade", row->Id);
    if (!ladder) continue;
    // For a type without a key the argument is ignored, which is why callers may leave it at its
    // default 0.
    if (keyed && ladder->target != key) continue;
    // Unlike the skips above, this ends the search: a later record of the same type is not
    // consulted. Past this test the level lies between 1 and the top level.
    if (upgrade->curLevel > ladder->TopLevel()) {
      state::cells::ReportBadRowOnce(
          "TbUpgrade", row->Id,
          "owned level " + std::to_string(upgrade->curLevel) + " is past the top level; the upgrade gives 0");
      return 0;
    }
    return ladder->Effect(upgrade->curLevel);
  }
  return 0;
}

void UpgradeManager::Init() {
  CommonInstance::Init();
  CacheAccount();
  if (!gameInfo || !Tables()) return;
  const auto& rows = Tables()->TbUpgrade().DataList();
  std::set<int32_t> tableIds;
  for (const auto* row : rows) tableIds.insert(row->Id);
  auto& list = gameInfo->upgradeDataList;
  std::set<int32_t> kept;
  // Runs from the back because erasing shifts only the elements behind i, which have been visited
  // already. The test comes before the decrement, so i does not wrap inside the body and an empty
  // list is not entered.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (!list[i] || !tableIds.contains(list[i]->id)) {
      if (list[i])
        engine::log::Info("upgrade {} left the table; its record (level {}) goes", list[i]->id, list[i]->curLevel);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    kept.insert(list[i]->id);
  }
  for (const auto* row : rows) {
    // The insert fails for an id that already has a record, and also for an id that an earlier row
    // of this loop has just added.
    if (!kept.insert(row->Id).second) continue;
    auto upgrade = state::Make<state::SingleUpgradeData>();
    upgrade->id = row->Id;
    list.push_back(upgrade);
  }
  // Saved records were linked when the account was loaded; this links the new ones.
  for (const auto& upgrade : list)
    if (!upgrade->setting.HasRow()) upgrade->setting.Set(Tables()->TbUpgrade().Get(upgrade->id));
}

void UpgradeManager::OnUpgrade(const state::Ptr<state::SingleUpgradeData>& data) {
  if (!data || !gameInfo) return;
  const cfg::UpgradeSetting* row = RowOf(*data);
  if (!row) {
    engine::log::Error("OnUpgrade: upgrade {} has no row", data->id);
    return;
  }
  auto ladder = state::cells::Read(cfg::readers::ReadUpgradeLadder(*row), "TbUpgrade", row->Id);
  if (!ladder) return;
  const auto price = ladder->NextLevelCost(data->curLevel);
  // No price means that there is no next level to sell.
  if (!price) return;
  auto& items = state::ItemManager::Instance();
  if (!items.CheckIfItemEnough(kUpgradeLunHuiBi, *price)) {
    ui::PanelManager::Instance().OpenFloatWindow("轮回币不足");
    return;
  }
  // Payment and level change both come before the broadcast and the save, so listeners and the
  // archive see the two together.
  items.LoseItem(kUpgradeLunHuiBi, *price);
  data->curLevel += 1;
  core::EventCenter::Broadcast(core::TheEventType::OnUpgrade);
  state::ArchiveManager::Instance().Save();
}

state::Ptr<state::SingleUpgradeData> UpgradeManager::FindUpgradeDataById(int32_t id) const {
  if (!gameInfo) return nullptr;
  for (const auto& upgrade : gameInfo->upgradeDataList)
    if (upgrade && upgrade->id == id) return upgrade;
  return nullptr;
}

int64_t UpgradeManager::UseItemAdd(int32_t proId) const {
  return gameInfo ? UpgradeValue(*gameInfo, cfg::UpgradeType::UseItemUltraAddPro, proId) : 0;
}

int64_t UpgradeManager::UltraWeaponDamageAdd(int32_t weaponType) const {
  return gameInfo ? UpgradeValue(*gameInfo, cfg::UpgradeType::WeaponDamage, weaponType) : 0;
}

int64_t UpgradeManager::UltraWorkAddBaiFen() const {
  return gameInfo ? UpgradeValue(*gameInfo, cfg::UpgradeType::WorkMoneyAdd) : 0;
}

int64_t UpgradeManager::UltraNaiJiuAdd() const {
  return gameInfo ? UpgradeValue(*gameInfo, cfg::UpgradeType::NaiJiu) : 0;
}

int64_t UpgradeManager::UltraWorkSpeedAdd() const {
  return gameInfo ? UpgradeValue(*gameInfo, cfg::UpgradeType::WorkSpeed) : 0;
}

}  // namespace run
