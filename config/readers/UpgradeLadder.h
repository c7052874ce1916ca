#pragma once
// The levels of a permanent upgrade (a TbUpgrade row): the rebirth-coin price of each level,
// the display value and the effect value of each level, and the effect's target.
//
//   auto ladder = ReadUpgradeLadder(row);
//   if (auto cost = ladder->NextLevelCost(level)) ...;  // nothing at the top level
//   int value = ladder->Effect(level);                  // 0 at level 0
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/readers/CellRead.h"
#include "config/rows/UpgradeSetting.h"

namespace cfg::readers {

struct UpgradeLadder {
  std::vector<std::int32_t> costs;     // NextLvNeedNum: entry i buys level i + 1
  std::vector<std::string> desParams;  // DesParam: entry level - 1 fills "[0]" of Des
  std::vector<std::int32_t> effects;   // Param1: entry level - 1 is the effect
  std::int32_t target = 0;             // Param2 (a property id or weapon type); 0 when blank

  // The number of levels; the level at which nothing more can be bought.
  int TopLevel() const { return static_cast<int>(costs.size()); }
  // The price of going from `level` to level + 1; nothing at or above the top level.
  std::optional<std::int32_t> NextLevelCost(int level) const;
  // The effect at `level`: 0 at level 0 or below; the last effect value beyond the list.
  std::int32_t Effect(int level) const;
  // The display value of `level`, or of level 1 before the unlock.
  const std::string& DesParam(int level) const;
};

// Fails when NextLvNeedNum is blank or not integers, when Param1 or DesParam has fewer
// entries than the top level, or when Param2 is neither blank nor an integer. Every level
// of a ladder that reads can therefore be shown and has an effect.
CellRead<UpgradeLadder> ReadUpgradeLadder(const UpgradeSetting& row);

}  // namespace cfg::readers
