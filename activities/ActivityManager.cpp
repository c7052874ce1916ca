#include "activities/ActivityManager.h"

namespace activities {

void ActivityManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

state::Ptr<state::ActivityData> ActivityManager::CheckIfHaveActivity(int32_t id) const {
  const state::SingleGameData* run = Run();
  if (!run) return nullptr;
  for (const auto& activity : run->activityList)
    if (activity && activity->id == id) return activity;
  return nullptr;
}

}  // namespace activities
