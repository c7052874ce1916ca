#pragma once
// The economy screens' scenario steps (shop, cells by index, the ad reward of the daily result).
#include "app/game/GameStartup.h"

#include <memory>

namespace engine::headless {
class Scenario;
}

namespace app {

//   {"openShop": {"npc": 10002, "layer": 2}}   opens the shop screen of a shop NPC of the run, with
//                                               the NPC's record, as the NPC services do;
//   {"clickCell": {"in": "<path of a list>", "index": 0, "button": "btn_add"}}
//       clicks, where it shows on screen, the named button (or the cell itself without one) of
//       the index-th shown cell under the list;
//   {"adReward": "DoubleGetDailyProAward"}   the ad service's grant of a watched doubling ad;
//   {"expectProperty": {"10014": 12}}   checks the run's current property values.
void AddEconomySteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup);

}  // namespace app
