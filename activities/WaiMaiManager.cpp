#include "activities/WaiMaiManager.h"

namespace activities {

void WaiMaiManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

}  // namespace activities
