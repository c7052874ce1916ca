#include "app/game/EntryRouting.h"

#include "engine/Log.h"
#include "run/SingleGameManager.h"
#include "world/GameSceneManager.h"

namespace game {

// The game clock joins here as it is built.
void GameEntryRouting::RestartClocks() { engine::log::Debug("entry: the game clock is not built yet"); }

void GameEntryRouting::GoToScene(state::SceneType scene) {
  world::GameSceneManager::Instance().GoToScene(core::SceneType(static_cast<int>(scene)));
}

void GameEntryRouting::StartNewGame() { run::SingleGameManager::Instance().StartNewGame({}); }

void GameEntryRouting::OnDayStart() { engine::log::Debug("entry: day start (the game clock is not built yet)"); }

}  // namespace game
