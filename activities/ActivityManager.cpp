#include "activities/ActivityManager.h"

#include "core/EventCenter.h"
#include "engine/Log.h"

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

void ActivityManager::GenerateDailyActivity() {
  const state::SingleGameData* run = Run();
  if (!run) return;
  if (run->day > 2) engine::log::Debug("ActivityManager.GenerateDailyActivity: day {}, nothing drawn yet", run->day);
  core::EventCenter::Broadcast(core::TheEventType::RefreshActivityShow);
}

}  // namespace activities
