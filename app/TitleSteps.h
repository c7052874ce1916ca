#pragma once
// The scenario steps of the title and the screens between runs:
//   {"hover": "Canvas/.../btn_start"}      moves the pointer onto the object's centre (one frame);
//   {"endRun": {"pass": true, "result": 1}}   ends the live run on that ending (OnResult);
//   {"clock": {"server": 1700000000, "device": 1700000000}}
//       the time source answers that server time (a stand-in server in the process) and the
//       device clock reads that time (each optional);
//   {"expectAccount": {"ownedTalents": 18, "runTalents": [10001, 10002, 10003], "sealed": [10001],
//                      "nickName": "", "lastAdTime": 1700000000, "upgradeLevels": {"1": 4},
//                      "saved": {... the same keys, of the save file}}}
//       checks the account (each key optional).
#include <memory>

#include "app/game/GameStartup.h"

namespace engine::headless {
class Scenario;
}

namespace app {

void AddTitleSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup);

}  // namespace app
