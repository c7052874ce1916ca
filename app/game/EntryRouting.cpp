#include "app/game/EntryRouting.h"

#include "engine/Log.h"

namespace game {

// The game clock, scene switching and the run life cycle join here as they are built.
void GameEntryRouting::RestartClocks() { engine::log::Debug("entry: the game clock is not built yet"); }

void GameEntryRouting::GoToScene(state::SceneType scene) {
  engine::log::Info("entry: scene {} (scene switching is not built yet)", static_cast<int>(scene));
}

void GameEntryRouting::StartNewGame() { engine::log::Info("entry: a new run (the run life cycle is not built yet)"); }

void GameEntryRouting::OnDayStart() { engine::log::Debug("entry: day start (the game clock is not built yet)"); }

}  // namespace game
