/*
 * Goes through the run's graduates and logs each nextMailId above 0. Nothing is changed, so an
 * unchanged id is logged again at the next call.
 */
#include "child/ResultManager.h"

#include "engine/Log.h"

namespace child {

void ResultManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void ResultManager::OnDayPassed() {
  const state::SingleGameData* run = Run();
  if (!run) return;
  for (const auto& graduate : run->graduatedAdoptionPList)
    if (graduate && graduate->nextMailId > 0)
      engine::log::Debug("ResultManager.OnDayPassed: letter {} is due, letters are not delivered yet",
                         graduate->nextMailId);
}

}  // namespace child
