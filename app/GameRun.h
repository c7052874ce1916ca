#pragma once
// Starting the game in a backend's engine, for RunGame (headless) and the window backend alike.
#include "app/game/GameStartup.h"

#include <memory>

namespace engine {
class Engine;
namespace headless {
class Scenario;
}
}  // namespace engine

namespace app {

// The game's start-up on this engine; it begins with the next frame. With autoConfirmLogin the
// local store's login screen confirms itself (a run without a player).
std::unique_ptr<game::GameStartup> StartGame(engine::Engine& engine, bool autoConfirmLogin, bool devTools = false);
// The game's scenario steps:
//   {"startGame": {"autoConfirmLogin": false}}   starts the game into `startup`;
//   {"openPanel": {"type": "SettingPanel", "layer": 3}}   opens a panel kind by name on a layer
//                                                          (0 to 4) once the panel manager is up;
//   {"nextDay": {}}   ends the game day as the debug panel does (GameTimeManager.NextDay(Sleep));
//   {"giveUp": {}}   asks to give the run up, as the in-run quit menu does;
//   {"expectGame": {"day": 4, "scene": "Home", "savedDay": 4, "run": "live", "items": {"10001": 500},
//                   "saved": {"run": "none", "items": {"50001": 0}}}}
//       checks (each optional) the run's day, the current scene, the day in the save file, the
//       account's run ("none", "live" or "ended") and item counts, and the same of the save file.
//   {"dialog": {...}}, {"expectDialog": {...}}, {"npcState": {...}}   open and check dialogs, set an
//       NPC's affection (app/DialogSteps.h);
//   {"expectDrawn": {...}}, {"expectStoreProfile": {...}}   check the drawn text of an object and
//       the store profile (app/SignInSteps.h).
void AddGameSteps(engine::headless::Scenario& scenario, std::unique_ptr<game::GameStartup>& startup);
// Prints how far start-up came; 1 when it stopped, 2 when another game holds the user folder,
// else 0.
int ReportGame(const game::GameStartup* startup);

}  // namespace app
