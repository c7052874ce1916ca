#pragma once
// Scenario steps around the battle page:
//   {"setProperty": {"10001": 3}}   sets the run's current property values (action points here),
//       as a day's spending would leave them.
#include "app/game/GameStartup.h"

#include <memory>

namespace engine::headless {
class Scenario;
}

namespace app {

void AddBattlePageSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup);

}  // namespace app
