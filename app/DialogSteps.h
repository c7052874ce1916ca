#pragma once
// Scenario steps that open the game's dialogs as its features do, for scripts that then play
// them by clicks:
//   {"dialog": {"story": true, "chain": [
//       {"lines": [{"npc": 10046, "text": "你来了。", "bg": "Pos/bg_street"}, {"text": "narration"}]},
//       {"lines": [...], "choices": ["帮忙", "没空"], "cost": "2|10001|2", "gain": ""}]}}
//     plays the chain's first dialog. A plain dialog's end notes "end <i>" and opens the next one;
//     a choice notes "choice <i>.<j>", and the first choice pays the cost (NPCManager.OnNPCCost)
//     before it opens the next one. "story" marks a story talk (its skip works). A line's "bg"
//     switches the backdrop as it is shown.
//   {"npcState": {"npc": 10061, "haoGanDu": 45, "gotItem": [10]}}
//     sets an NPC's affection and the stages whose long-story gift was taken (each optional).
//   {"expectDialog": {"noted": ["end 0", "choice 1.0"], "open": false, "spent": 2, "story": false}}
//     checks (each optional) what the chain noted, in order; whether a dialog or its background is
//     on screen; the action points spent since the chain began; whether a story talk is on.
#include <memory>

#include "app/game/GameStartup.h"

namespace engine::headless {
class Scenario;
}

namespace app {

void AddDialogSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup);

}  // namespace app
