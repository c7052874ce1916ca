#pragma once
// The scenario steps of the title and the screens between runs:
//   {"hover": "Canvas/.../btn_start"}      moves the pointer onto the object's centre (one frame);
//   {"clickChild": {"path": "Canvas/.../Grid", "child": 2, "then": "btn_choose"}}
//       clicks the active child of that index (from 0), or the object below it ("hover" takes the
//       same form);
//   {"expectChildren": {"path": "Canvas/.../Grid", "count": 10}}   counts the active children;
//   {"waitFor": {"path": "OverlayCanvas/LocalAdvertPanel", "seconds": 5}} or
//   {"waitFor": {"item": 50001, "count": 2000}}   runs frames (with short real pauses) until the
//       object is there or the item is held so often: the outside services answer from threads;
//   {"endRun": {"pass": true, "result": 1}}   ends the live run on that ending (OnResult);
//   {"clock": {"server": 1700000000, "device": 1700000000}}
//       the time source answers that server time (a stand-in server in the process) and the
//       device clock reads that time (each optional);
//   {"expectAccount": {"ownedTalents": 18, "runTalents": [10001, 10002, 10003], "runTalentCount": 3,
//                      "sealed": [10001],
//                      "nickName": "", "jiaQunClicked": true, "lastAdTime": 1700000000,
//                      "upgradeLevels": {"1": 4}, "ownedTalentsAtLeast": 20, "draws": 1,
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
