#include "world/BattleManager.h"

namespace world {

void BattleManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

}  // namespace world
