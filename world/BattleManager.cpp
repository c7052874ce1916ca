#include "world/BattleManager.h"

namespace world {

void BattleManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void BattleManager::StartNewGame() { zhuWeiLayer = yiRouKeGangLayer = 0; }

}  // namespace world
