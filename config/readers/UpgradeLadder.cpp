/*
 * Turns one upgrade row into a ladder of prices, display values and effects, and answers queries
 * by level. The reader parses the prices first, because their count is the top level against which
 * the other two lists are measured. The first column that fails ends the read.
 */
#include "config/readers/UpgradeLadder.h"

#include <algorithm>

#include "config/readers/CfgCells.h"

namespace cfg::readers {

std::optional<std::int32_t> UpgradeLadder::NextLevelCost(int level) const {
  if (level < 0 || level >= TopLevel()) return std::nullopt;
  return costs[static_cast<std::size_t>(level)];
}

std::int32_t UpgradeLadder::Effect(int level) const {
  if (level <= 0 || effects.empty()) return 0;
  // With effects of 5 and 10, level 3 gives index min(3, 2) - 1 = 1, so 10.
  return effects[std::min(static_cast<std::size_t>(level), effects.size()) - 1];
}

const std::string& UpgradeLadder::DesParam(int level) const {
  // std::clamp needs a lower bound no greater than the upper one; the reader ensures this by
  // rejecting an empty price list.
  const int shown = std::clamp(level, 1, TopLevel());
  return desParams[static_cast<std::size_t>(shown) - 1];
}

CellRead<UpgradeLadder> ReadUpgradeLadder(const UpgradeSetting& row) {
  UpgradeLadder ladder;
  auto costs = ReadIntList(row.NextLvNeedNum);
  if (!costs) return costs.As<UpgradeLadder>("nextLvNeedNum: ");
  if (costs->empty()) return CellRead<UpgradeLadder>::Fail("nextLvNeedNum: the upgrade has no levels");
  for (std::size_t i = 0; i < costs->size(); ++i) {
    if ((*costs)[i] <= 0) {
      return CellRead<UpgradeLadder>::Fail("nextLvNeedNum: the price of level " + std::to_string(i + 1) +
                                           " must be above 0, is " + std::to_string((*costs)[i]));
    }
  }
  ladder.costs = *costs;
  const std::size_t top = ladder.costs.size();

  auto effects = ReadIntList(row.Param1);
  if (!effects) return effects.As<UpgradeLadder>("param1: ");
  // Only too few entries fail. Extra ones are kept, and Effect can return them for levels above
  // the top.
  if (effects->size() < top) {
    return CellRead<UpgradeLadder>::Fail("param1: " + std::to_string(effects->size()) + " effect values for " +
                                         std::to_string(top) + " levels");
  }
  ladder.effects = *effects;

  ladder.desParams = ReadTextList(row.DesParam);
  if (ladder.desParams.size() < top) {
    return CellRead<UpgradeLadder>::Fail("desParam: " + std::to_string(ladder.desParams.size()) +
                                         " display values for " + std::to_string(top) + " levels");
  }

  // A blank cell leaves target at its default of 0.
  if (!IsBlank(row.Param2)) {
    auto target = ReadInt(row.Param2);
    if (!target) return target.As<UpgradeLadder>("param2: ");
    ladder.target = *target;
  }
  return CellRead<UpgradeLadder>::Ok(std::move(ladder));
}

}  // namespace cfg::readers
