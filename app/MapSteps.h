#pragma once
// Scenario steps of the city map and travel:
//   {"placeState": {"scene": "ZengFuSi", "escaped": true, "exposure": 40}}   sets a place's record
//       (the escape of a fight, which the map refuses until the next day);
//   {"expectPlace": {"scene": "XinDongFang", "exposure": 20, "records": 1}}   the place's exposure
//       and how many run-log lines say the player went there.
#include <memory>

#include "app/game/GameStartup.h"

namespace engine::headless {
class Scenario;
}

namespace app {

void AddMapSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup);

}  // namespace app
