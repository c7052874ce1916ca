#pragma once
// Typed readers of the building, small-game-level, chest and daily-ad-task tables. A reader
// fails naming the field of the bad cell.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/TableClasses.h"
#include "config/readers/CellRead.h"
#include "config/readers/CfgCells.h"
#include "config/rows/BaoXiangSetting.h"
#include "config/rows/BuildingSetting.h"
#include "config/rows/DailyADTaskSetting.h"
#include "config/rows/SmallGameLevelSetting.h"

namespace cfg::readers {

// Per-level values of an exercise building, one entry per level index: Param1 action points,
// Param2 gain of the trained property, Param3 its cap.
struct BuildingExercise {
  std::vector<std::int32_t> actionPoints;
  std::vector<std::int32_t> gains;
  std::vector<std::int32_t> caps;
};

// Everything a building row holds, by level index (0 as built).
struct BuildingPlan {
  std::vector<IdAmount> needMat;                           // itemId|count; blank: nothing
  std::vector<std::string> levelNames;                     // UpgradeName; empty when blank
  std::vector<std::string> levelDescriptions;              // UpgradeDes; empty when blank
  std::vector<std::vector<IdAmount>> upgradeCost;          // part per level index
  std::vector<std::int32_t> upgradeDays;                   // entry per level index below the last
  std::vector<std::int32_t> upgradeActionPoints;           // UpgradeCostXingDongLi; empty when blank
  std::vector<std::vector<std::int32_t>> unlockBuildings;  // UpgradeUnlock, group per level index
  std::vector<std::vector<std::int32_t>> unlockItems;      // UpgradeUnlockItem, group per level index
  std::optional<BuildingExercise> exercise;                // when Param2 or Param3 is filled
  std::int32_t medicineChancePercent = 0;                  // Param1 of a building without exercise

  // Number of levels: the entries of UpgradeName, 1 when blank.
  int LevelCount() const { return levelNames.empty() ? 1 : static_cast<int>(levelNames.size()); }
  bool CanUpgradeFrom(int levelIndex) const { return levelIndex < LevelCount() - 1; }
  // The items an upgrade from `levelIndex` costs; none past the last part.
  std::vector<IdAmount> UpgradeCostAt(int levelIndex) const;
};
// Fails when a cell is malformed or a per-level list is shorter than the levels
// it serves.
CellRead<BuildingPlan> ReadBuilding(const BuildingSetting& row);

// Daily equipment of one rarity at an idle level: the count is drawn between min and max.
struct EquipRange {
  float min = 0;
  float max = 0;
};
// EquipRateMin and EquipRateMax, entry k for rarity k + 1 (at most five). A blank cell is the
// single value 0.
CellRead<std::vector<EquipRange>> ReadEquipRanges(const SmallGameLevelSetting& row);

// The loot rows of one chest NPC, in file order.
std::vector<const BaoXiangSetting*> ChestLootRows(const TbBaoXiang& table, std::int32_t chestNpcId);

// Award of a daily ad task: itemId|count entries, at least one.
CellRead<std::vector<IdAmount>> ReadDailyAdAward(const DailyADTaskSetting& row);

}  // namespace cfg::readers
