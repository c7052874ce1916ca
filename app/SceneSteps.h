#pragma once
// Scenario steps of the walkable scenes:
//   {"holdKey": {"key": "d", "seconds": 8, "untilTrigger": 10027}}   holds a key down for at most
//       that long, stopping once the main screen lists the name button of that NPC (an error if it
//       never does); without untilTrigger it holds the whole time;
//   {"clickTriggerBtn": 10027}   clicks the main screen's name button of that NPC;
//   {"expectRole": {"status": "Idle"|"Moving", "facing": 1|-1, "minX": u, "maxX": u}}   the
//       player's figure in the open scene (x in the scene's units).
#include "app/game/GameStartup.h"

#include <memory>

namespace engine::headless {
class Scenario;
}

namespace app {

void AddSceneSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup);

}  // namespace app
