#pragma once
// Scenario steps of the opening stories and the story keys:
//   {"getKey": [25, 30, 32]}   grants story keys as the debug panel does (NPCManager.GetKey);
//   {"npcEnding": {"npc": 10090}}   takes NPC 10090's ending offer (fails when it has none);
//   {"newRun": {}}   starts a new run once none is live, as entering the game does (the run, then
//                    the day start);
//   {"expectStory": {"finished": true, "endings": [15], "keys": [25]}}
//       checks (each optional) whether the opening-story key is stored on the device, the
//       endings the account has reached and the run's story keys.
#include <memory>

#include "app/game/GameStartup.h"

namespace engine::headless {
class Scenario;
}

namespace app {

void AddStorySteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup);

}  // namespace app
