#pragma once
// Scenario steps that reach the run's NPCs as the NPC views and name buttons of the in-run
// screen do, for scripts that then play the dialogs and screens by clicks:
//   {"clickNPC": {"npc": 10027}}
//     clicks the NPC (NPCManager.OnClickNPCView with the run's record).
//   {"npcUse": {"npc": 10009, "todayUseNum": 0}}
//     sets an NPC's uses of today.
//   {"expectNpc": {"npc": 10027, "remainNum": 0, "todayUseNum": 1, "haoGanDu": 1}}
//     checks the NPC's record (each optional).
//   {"expectItem": {"id": 20040, "atLeast": 1}} or {"expectItem": {"id": 10001, "count": 40}}
//     checks how many of an item the knapsack holds;
//   {"noteItems": {}} then {"expectItem": {"gainedAtLeast": 5}}
//     checks how many items the knapsack gained since.
#include <memory>

#include "app/game/GameStartup.h"

namespace engine::headless {
class Scenario;
}

namespace app {

void AddNpcSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup);

}  // namespace app
