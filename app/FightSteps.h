#pragma once
// Scenario steps of the fights, until the walkable scenes and the battle page bring their clicks:
//   {"fightDraws": [59, 0, 250]}   the next random draws, each kept within the draw's bounds;
//       the system's draws again once they are used up;
//   {"fightAt": 3}   the player stands at this place (its scene screen is not built yet);
//   {"fightEncounter": "Others"}   the place's encounter check after an action (SouGua, Others,
//       OutMapInside, HitEnemy), as the walkable scenes will call it;
//   {"fightAttack": "Body"}   the attack with bare hands on the enemy picked last (OnChoosedEnemy),
//       {"fightAttack": {"pos": "Head", "weapon": 160002}} with the knapsack's first slot of an item;
//   {"fightApproach": {}}, {"fightPush": {}}   on the enemy picked last;
//   {"expectFight": {"enemies": 1, "markers": 1, "picked": 2, "shown": ["BrushAEnemy", "OnHit"],
//       "health": 40}}   the fight's state: listed enemies, markers on screen, picks heard so far,
//       the presentations shown so far in order, current health.
#include "app/game/GameStartup.h"

#include <memory>

namespace engine::headless {
class Scenario;
}

namespace app {

void AddFightSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup);

}  // namespace app
