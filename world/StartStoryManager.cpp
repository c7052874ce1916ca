#include "world/StartStoryManager.h"

namespace world {

void StartStoryManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

}  // namespace world
