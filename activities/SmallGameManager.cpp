#include "activities/SmallGameManager.h"

#include "engine/Log.h"

namespace activities {

void SmallGameManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void SmallGameManager::OnNewDayStart() {
  state::SingleGameData* run = Run();
  if (!run || !run->smallGameData) return;
  engine::log::Debug("SmallGameManager.OnNewDayStart: the small games' daily reward is not made yet");
  run->smallGameData->todayChongZhiNum = 0;
}

}  // namespace activities
