#include "world/MapManager.h"

namespace world {

void MapManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

}  // namespace world
