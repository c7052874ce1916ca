/*
 * Walks the letter lists of the current run and stops at the first unread letter; without a run
 * nothing counts as unread.
 */
#include "child/SonMailManager.h"

#include "engine/Log.h"

namespace child {

void SonMailManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

bool SonMailManager::CheckIfHaveUnreadSonMail() const {
  if (const state::SingleGameData* run = Run())
    for (const auto& [npc, letters] : run->appearedSonMailDic)
      for (const auto& letter : letters)
        if (letter && !letter->read) return true;
  return false;
}

}  // namespace child
