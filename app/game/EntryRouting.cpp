#include "app/game/EntryRouting.h"

#include "engine/Log.h"
#include "world/GameSceneManager.h"

namespace game {

// The game clock and the run life cycle join here as they are built.
void GameEntryRouting::RestartClocks() { engine::log::Debug("entry: the game clock is not built yet"); }

void GameEntryRouting::GoToScene(state::SceneType scene) {
  world::GameSceneManager::Instance().GoToScene(core::SceneType(static_cast<int>(scene)));
}

void GameEntryRouting::StartNewGame() { engine::log::Info("entry: a new run (the run life cycle is not built yet)"); }

void GameEntryRouting::OnDayStart() { engine::log::Debug("entry: day start (the game clock is not built yet)"); }

}  // namespace game
