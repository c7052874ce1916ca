/*
 * Builds typed plans, ranges and awards from building, idle-level and ad-task rows, and picks out
 * chest rows. The cell readers run inside Strictly, where the helpers throw CellReadError with the
 * field and the cell text, and the first such error ends the read. For a building the names are
 * read first, because the number of levels they give sets how long the other lists must be.
 */
#include "config/readers/HomeReaders.h"

#include "config/readers/CellParse.h"

namespace cfg::readers {

namespace {

std::string Count(std::size_t n, const char* what) { return std::to_string(n) + " " + what; }

// Sets a minimum, so longer lists pass. A need of 0, as for the upgrades of a building with one
// level, accepts an empty list.
void NeedEntries(std::size_t have, int need, const char* field, const std::string& cell, const char* what) {
  if (static_cast<int>(have) < need) {
    throw CellReadError(field, cell, Count(have, "entries") + ", needs " + std::to_string(need) + " (" + what + ")");
  }
}

void Positive(const std::vector<IdAmount>& entries, const char* field, const std::string& cell) {
  for (const IdAmount& entry : entries) {
    if (entry.amount <= 0) throw CellReadError(field, cell, "a count below 1 for id " + std::to_string(entry.id));
  }
}

}  // namespace

std::vector<IdAmount> BuildingPlan::UpgradeCostAt(int levelIndex) const {
  // An index outside the parts yields an empty cost, so an empty result does not show that an
  // upgrade exists; CanUpgradeFrom answers that.
  if (levelIndex < 0 || levelIndex >= static_cast<int>(upgradeCost.size())) return {};
  return upgradeCost[static_cast<std::size_t>(levelIndex)];
}

CellRead<BuildingPlan> ReadBuilding(const BuildingSetting& row) {
  return Strictly([&]() -> BuildingPlan {
    BuildingPlan plan;
    plan.needMat = Pairs(row.NeedMat, "needMat", true);
    Positive(plan.needMat, "needMat", row.NeedMat);
    if (!IsBlank(row.UpgradeName)) plan.levelNames = TextBar(row.UpgradeName);
    if (!IsBlank(row.UpgradeDes)) plan.levelDescriptions = TextBar(row.UpgradeDes);
    // This must follow the reading of levelNames, which LevelCount counts. Three names give 3
    // levels and therefore 2 upgrades.
    const int levels = plan.LevelCount();
    plan.upgradeCost = PairLists(row.UpgradeCost, "upgradeCost", true);
    for (const auto& part : plan.upgradeCost) Positive(part, "upgradeCost", row.UpgradeCost);
    if (!IsBlank(row.UpgradeCostTime)) plan.upgradeDays = IntBar(row.UpgradeCostTime, "upgradeCostTime");
    // This runs even when the cell is blank, so a building with several levels must state its
    // upgrade days. The action points below may stay blank and are counted only when filled.
    NeedEntries(plan.upgradeDays.size(), levels - 1, "upgradeCostTime", row.UpgradeCostTime, "one per upgrade");
    if (!IsBlank(row.UpgradeCostXingDongLi)) {
      plan.upgradeActionPoints = IntBar(row.UpgradeCostXingDongLi, "upgradeCostXingDongLi");
      NeedEntries(plan.upgradeActionPoints.size(), levels - 1, "upgradeCostXingDongLi", row.UpgradeCostXingDongLi,
                  "one per upgrade");
    }
    plan.unlockBuildings = IntGroups(row.UpgradeUnlock, "upgradeUnlock");
    plan.unlockItems = IntGroups(row.UpgradeUnlockItem, "upgradeUnlockItem");
    // Param1 has two meanings, and the other two cells decide between them. If either is filled,
    // all three are per-level lists; otherwise Param1 is a single chance.
    if (!IsBlank(row.Param2) || !IsBlank(row.Param3)) {
      BuildingExercise exercise;
      exercise.actionPoints = IntBar(row.Param1, "param1");
      exercise.gains = IntBar(row.Param2, "param2");
      exercise.caps = IntBar(row.Param3, "param3");
      NeedEntries(exercise.actionPoints.size(), levels, "param1", row.Param1, "one per level");
      NeedEntries(exercise.gains.size(), levels, "param2", row.Param2, "one per level");
      NeedEntries(exercise.caps.size(), levels, "param3", row.Param3, "one per level");
      plan.exercise = std::move(exercise);
    } else if (!IsBlank(row.Param1)) {
      plan.medicineChancePercent = PartInt(row.Param1, "param1", row.Param1);
    }
    return plan;
  });
}

CellRead<std::vector<EquipRange>> ReadEquipRanges(const SmallGameLevelSetting& row) {
  return Strictly([&]() -> std::vector<EquipRange> {
    std::vector<float> mins = FloatBar(row.EquipRateMin, "equipRateMin");
    std::vector<float> maxs = FloatBar(row.EquipRateMax, "equipRateMax");
    if (mins.size() > 5)
      throw CellReadError("equipRateMin", row.EquipRateMin, Count(mins.size(), "entries") + ", at most 5 rarities");
    // The maxima must cover each minimum, since the loop below indexes both lists by k. Surplus
    // maxima are not read.
    if (maxs.size() < mins.size()) {
      throw CellReadError("equipRateMax", row.EquipRateMax,
                          Count(maxs.size(), "entries") + " for " + Count(mins.size(), "entries of equipRateMin"));
    }
    std::vector<EquipRange> ranges;
    for (std::size_t k = 0; k < mins.size(); ++k) {
      if (mins[k] < 0 || mins[k] > maxs[k]) {
        throw CellReadError("equipRateMax", row.EquipRateMax,
                            "rarity " + std::to_string(k + 1) + ": max below min or min below 0");
      }
      // Minima "0|1" with maxima "2|3" give the ranges 0 to 2 for rarity 1 and 1 to 3 for rarity
      // 2.
      ranges.push_back({mins[k], maxs[k]});
    }
    return ranges;
  });
}

std::vector<const BaoXiangSetting*> ChestLootRows(const TbBaoXiang& table, std::int32_t chestNpcId) {
  std::vector<const BaoXiangSetting*> rows;
  for (const BaoXiangSetting* row : table.DataList()) {
    // A chest without rows gives an empty list, not an error. The pointers are the table's own
    // rows, so they are valid no longer than those rows.
    if (row->BaoXiangType == chestNpcId) rows.push_back(row);
  }
  return rows;
}

CellRead<std::vector<IdAmount>> ReadDailyAdAward(const DailyADTaskSetting& row) {
  return Strictly([&]() -> std::vector<IdAmount> {
    // The false makes a blank award fail, whereas the building costs pass true and accept blank as
    // nothing.
    std::vector<IdAmount> award = Pairs(row.Award, "award", false);
    Positive(award, "award", row.Award);
    return award;
  });
}

}  // namespace cfg::readers
