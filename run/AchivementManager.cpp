/*
 * Keeps two counters in the current run's achieveData, item units used and offerings received,
 * looking the run up on every call, so that without a run an update is dropped and a read gives 0.
 */
#include "run/AchivementManager.h"

#include <algorithm>
#include <climits>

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
    // Summed in 64 bits and then clamped, so 2147483647 + 5 stays at 2147483647 instead of
    // overflowing. An item not yet counted starts at 0.
    const int64_t sum = int64_t{data.useItemNumDic[itemId]} + units;
    data.useItemNumDic[itemId] = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  } else if (type == AchievementType::BenJuGetGongPin) {
    if (data.getGongPinNum < INT32_MAX) data.getGongPinNum += 1;
  }
}

int32_t AchivementManager::CheckAchievementProcess(AchievementType type, int32_t itemId) const {
  const state::SingleGameData* run = Run();
  if (!run || !run->achieveData) return 0;
  const auto& data = *run->achieveData;
  if (type == AchievementType::BenJuGetGongPin) return data.getGongPinNum;
  if (type == AchievementType::BenJuUseItem) {
    // Unlike operator[], find adds no entry for an item never used.
    auto it = data.useItemNumDic.find(itemId);
    return it != data.useItemNumDic.end() ? it->second : 0;
  }
  return 0;
}

}  // namespace run
