/*
 * Compares the account's two career lists: a career is claimable while it stands in sonResList but
 * not in getAwardSonResList. The table search stops at the first such row, and without an account
 * both answers are false.
 */
#include "child/AchievementManager.h"

#include <algorithm>

namespace child {

void AchievementManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

bool AchievementManager::CheckIfCanGetAward(state::ResultType type) const {
  if (!gameInfo) return false;
  auto holds = [type](const auto& list) { return std::find(list.begin(), list.end(), type) != list.end(); };
  return holds(gameInfo->sonResList) && !holds(gameInfo->getAwardSonResList);
}

bool AchievementManager::CheckIfHaveUnGetAwardResult() const {
  if (!gameInfo || !Tables()) return false;
  for (const auto* row : Tables()->TbResult().DataList())
    if (row && CheckIfCanGetAward(static_cast<state::ResultType>(row->Id))) return true;
  return false;
}

}  // namespace child
