#include "world/BattleManager.h"

#include "engine/Log.h"

namespace world {

void BattleManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void BattleManager::TryEscape() {
  engine::log::Info("escape from {} enemies: the fight is not built yet", Run() ? Run()->curEnemyList.size() : 0);
}

void BattleManager::StartNewGame() { zhuWeiLayer = yiRouKeGangLayer = 0; }

}  // namespace world
