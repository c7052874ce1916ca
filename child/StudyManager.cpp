#include "child/StudyManager.h"

#include "engine/Log.h"

namespace child {

void StudyManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void StudyManager::CheckIfUnlockStudy() {
  const state::SingleGameData* run = Run();
  if (!run || !run->curAdoptionP) return;
  engine::log::Debug("StudyManager.CheckIfUnlockStudy: {} course lists, nothing to unlock", run->studyDic.size());
}

}  // namespace child
