#include "activities/SmallGameManager.h"

namespace activities {

void SmallGameManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

}  // namespace activities
