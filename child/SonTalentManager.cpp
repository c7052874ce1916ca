/*
 * Hands out a talent's config row only while the adopted child's own id list contains that talent.
 */
#include "child/SonTalentManager.h"

#include <algorithm>

namespace child {

void SonTalentManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

const cfg::SonTalentSetting* SonTalentManager::CheckIfHaveTalent(int32_t sonTalentId) const {
  const state::SingleGameData* run = Run();
  if (!run || !run->curAdoptionP || !Tables()) return nullptr;
  const auto& ids = run->curAdoptionP->sonTalentIdList;
  if (std::find(ids.begin(), ids.end(), sonTalentId) == ids.end()) return nullptr;
  // An id the child has but TbSonTalent lacks also gives null.
  return Tables()->TbSonTalent().GetOrDefault(sonTalentId);
}

}  // namespace child
