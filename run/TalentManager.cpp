#include "run/TalentManager.h"

#include <algorithm>

#include "core/LanguageUtil.h"
#include "state/RecordManager.h"

namespace run {

void TalentManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

bool TalentManager::CheckIfHaveTalent(int32_t talentId) const {
  const state::SingleGameData* run = Run();
  if (!run) return false;
  return std::find(run->choosedTalentList.begin(), run->choosedTalentList.end(), talentId) !=
         run->choosedTalentList.end();
}

bool TalentManager::CheckIfFunctioned(int32_t talentId) const {
  if (!gameInfo) return false;
  const auto& list = gameInfo->functiondedTalentList;
  return std::find(list.begin(), list.end(), talentId) != list.end();
}

void TalentManager::OnTalentFunction(int32_t talentId) {
  if (!gameInfo || CheckIfFunctioned(talentId)) return;
  gameInfo->functiondedTalentList.push_back(talentId);
  const cfg::TalentSetting* row = Tables() ? Tables()->TbTalent().GetOrDefault(talentId) : nullptr;
  std::string line = core::LanguageUtil::GetLanguageStr("触发天赋") + "：";
  line += row ? core::LanguageUtil::GetLanguageStr(row->Name) : std::to_string(talentId);
  line += "（";
  line += row ? core::LanguageUtil::GetLanguageStr(row->FunctionDes) : std::string();
  line += ")";
  state::RecordManager::Instance().AddRecord(line);
}

}  // namespace run
