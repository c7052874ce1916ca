#include "run/AchivementManager.h"

namespace run {

void AchivementManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void AchivementManager::GetAchievement(AchievementType type, int32_t itemId, int32_t units) {
  state::SingleGameData* run = Run();
  if (!run || !run->achieveData) return;
  auto& data = *run->achieveData;
  if (type == AchievementType::BenJuUseItem) {
    data.useItemNumDic[itemId] += units;
  } else if (type == AchievementType::BenJuGetGongPin) {
    data.getGongPinNum += 1;
  }
}

}  // namespace run
