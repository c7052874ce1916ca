#pragma once
// Scenario steps of the in-run screens:
//   {"expectPanels": {"QuitMenuPanel": 1}}   how many panels of each kind are open;
//   {"expectChildren": {"path": "...", "count": 150, "first": "记录2"}}   active children under an
//       object, and the first one's text;
//   {"addRecords": {"count": 151, "prefix": "记录"}}   run-log lines through RecordManager;
//   {"npcTrigger": {"npc": 10002, "event": "enter"|"leave"|"open"}}   a figure of that NPC enters or
//       leaves its trigger area, or its chest is opened;
//   {"timedWait": {}}   the escape's 0.5 s wait (AddBaoLuZhi) with an empty follow-up;
//   {"achievement": {"type": 1, "text": "1"}}   a task counter report (TaskManager.GetAchievement);
//   {"goToScene": "Home"}   a scene switch, as the title's continue makes into a saved run.
#include "app/game/GameStartup.h"

#include <memory>

namespace engine::headless {
class Scenario;
}

namespace app {

void AddMainScreenSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup);

}  // namespace app
