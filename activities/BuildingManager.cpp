#include "activities/BuildingManager.h"

#include "engine/Log.h"

namespace activities {

void BuildingManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void BuildingManager::OnStartNewDay() {
  const state::SingleGameData* run = Run();
  if (!run || run->myBuildingDataList.empty()) return;
  engine::log::Debug("BuildingManager.OnStartNewDay: {} buildings, the building days do not count down yet",
                     run->myBuildingDataList.size());
}

}  // namespace activities
