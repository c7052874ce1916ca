/*
 * Forwards each routing call to the clock, scene or run manager.
 */
#include "app/game/EntryRouting.h"

#include "run/SingleGameManager.h"
#include "state/GameTimeManager.h"
#include "world/GameSceneManager.h"

namespace game {

void GameEntryRouting::RestartClocks() {
  auto& clock = state::GameTimeManager::Instance();
  clock.Init();
  clock.RealityTimeProcess();
  clock.RealitySecondProcess();
}

void GameEntryRouting::GoToScene(state::SceneType scene) {
  // The two scene enums are converted by number, so their values must stay equal; renumbering one
  // alone would open the wrong scene.
  world::GameSceneManager::Instance().GoToScene(core::SceneType(static_cast<int>(scene)));
}

void GameEntryRouting::StartNewGame() { run::SingleGameManager::Instance().StartNewGame({}); }

void GameEntryRouting::OnDayStart() { state::GameTimeManager::Instance().OnDayStart(); }

}  // namespace game
