#pragma once
// Readers of the TbScene cells.
#include <cstdint>
#include <string>
#include <vector>

#include "config/readers/CellRead.h"
#include "config/rows/SceneSetting.h"

namespace cfg::readers {

// The alert rises of a location: the run days (ascending) and the rise on each; a single
// amount applies to every listed day. No days: the alert never rises.
struct AlertPlan {
  std::vector<std::int32_t> days;
  std::vector<std::int32_t> amounts;  // one per day
};
CellRead<AlertPlan> ReadAlertPlan(const SceneSetting& row);

// Bg: the background of the walkable scene (first value, loaded under "Pos/"); empty keeps
// the panel's own.
std::string ReadSceneBackground(const SceneSetting& row);

// EnemyGroup: TbEnemy ids (blank: none).
CellRead<std::vector<std::int32_t>> ReadEnemyGroup(const SceneSetting& row);

}  // namespace cfg::readers
