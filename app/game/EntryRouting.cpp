#include "app/game/EntryRouting.h"

#include "engine/Log.h"
#include "state/GameTimeManager.h"
#include "world/GameSceneManager.h"

namespace game {

// The run life cycle joins here as it is built.
void GameEntryRouting::RestartClocks() {
  auto& clock = state::GameTimeManager::Instance();
  clock.Init();
  clock.RealityTimeProcess();
  clock.RealitySecondProcess();
}

void GameEntryRouting::GoToScene(state::SceneType scene) {
  world::GameSceneManager::Instance().GoToScene(core::SceneType(static_cast<int>(scene)));
}

void GameEntryRouting::StartNewGame() { engine::log::Info("entry: a new run (the run life cycle is not built yet)"); }

void GameEntryRouting::OnDayStart() { state::GameTimeManager::Instance().OnDayStart(); }

}  // namespace game
