#include "activities/BuildingManager.h"

namespace activities {

void BuildingManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

}  // namespace activities
