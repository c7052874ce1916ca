#include "child/AchievementManager.h"

#include <algorithm>

namespace child {

void AchievementManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

bool AchievementManager::CheckIfHaveUnGetAwardResult() const {
  if (!gameInfo) return false;
  for (state::ResultType reached : gameInfo->sonResList)
    if (std::find(gameInfo->getAwardSonResList.begin(), gameInfo->getAwardSonResList.end(), reached) ==
        gameInfo->getAwardSonResList.end())
      return true;
  return false;
}

}  // namespace child
