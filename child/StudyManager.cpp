/*
 * Keeps the run's study courses in studyDic, one list per study type. UnlockStudy looks the id up
 * in TbStudy, files a new record under the row's type and tells the player. CheckIfHaveStudy later
 * finds that record by id.
 */
#include "child/StudyManager.h"

#include "core/LanguageUtil.h"
#include "engine/Log.h"
#include "ui/PanelManager.h"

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

state::Ptr<state::StudyData> StudyManager::CheckIfHaveStudy(int32_t id) const {
  const state::SingleGameData* run = Run();
  if (!run) return nullptr;
  // The id alone does not tell the type, so the lists are searched in turn; null entries are
  // skipped.
  for (const auto& [type, list] : run->studyDic)
    for (const auto& study : list)
      if (study && study->id == id) return study;
  return nullptr;
}

void StudyManager::UnlockStudy(int32_t id) {
  state::SingleGameData* run = Run();
  if (!run) return;
  // Missing tables and an unknown id both end in the logged error below, before studyDic is
  // touched.
  const cfg::StudySetting* row = Tables() ? Tables()->TbStudy().GetOrDefault(id) : nullptr;
  if (!row) {
    engine::log::Error("UnlockStudy: no TbStudy row {}; nothing is unlocked", id);
    return;
  }
  auto study = state::Make<state::StudyData>();
  study->id = id;
  study->studySetting.Set(*row);
  run->studyDic[static_cast<state::StudyType>(row->Type)].push_back(study);
  ui::PanelManager::Instance().OpenOnlyOkHint(core::LanguageUtil::GetLanguageStr("解锁了新的日程：") +
                                              core::LanguageUtil::GetLanguageStr(row->Name));
}

}  // namespace child
