/*
 * Fills the run's unlockedCaiPuList, silently in bulk through InitCaiPu or one recipe at a time
 * with a notice through UnlockCaiPu.
 */
#include "activities/CookManager.h"

#include "core/LanguageUtil.h"
#include "engine/Log.h"
#include "ui/PanelManager.h"
#include "ui/TongZhiType.h"

namespace activities {

void CookManager::Init() {
  CommonInstance::Init();
  CacheAccount();
  if (Run()) InitCaiPu();
}

void CookManager::InitCaiPu() {
  state::SingleGameData* run = Run();
  if (!run || !Tables()) return;
  for (const auto* row : Tables()->TbCaiPu().DataList()) {
    // The level index counts from 0, so index 2 is cook level 3: a row that needs 3 passes and one
    // that needs 4 is skipped.
    if (!row->InitUnlock || row->NeedCookLevel > run->curCookLevelIndex + 1) continue;
    // Init comes through here on each call with a run, so without this test known recipes would be
    // listed again.
    if (CheckIfSingleCaiPuUnlocked(row->Id)) continue;
    auto caiPu = state::Make<state::CaiPuData>();
    caiPu->id = row->Id;
    caiPu->setting.Set(*row);
    run->unlockedCaiPuList.push_back(caiPu);
  }
}

bool CookManager::CheckIfSingleCaiPuUnlocked(int32_t caiPuId) const {
  const state::SingleGameData* run = Run();
  if (!run) return false;
  for (const auto& c : run->unlockedCaiPuList)
    if (c && c->id == caiPuId) return true;
  return false;
}

void CookManager::UnlockCaiPu(int32_t caiPuId) {
  state::SingleGameData* run = Run();
  if (!run) return;
  const cfg::CaiPuSetting* row = Tables() ? Tables()->TbCaiPu().GetOrDefault(caiPuId) : nullptr;
  // A missing row doesn't stop the unlock: the record keeps just its id, and the notice shows that
  // id in place of a name.
  if (!row) engine::log::Error("UnlockCaiPu: no recipe row {}", caiPuId);
  auto caiPu = state::Make<state::CaiPuData>();
  caiPu->id = caiPuId;
  if (row) caiPu->setting.Set(*row);
  run->unlockedCaiPuList.push_back(caiPu);
  std::string text = "解锁了菜谱：" + core::LanguageUtil::GetLanguageStr(row ? row->Name : std::to_string(caiPuId));
  ui::PanelManager::Instance().AddTongZhi(
      {core::BoxedValue(ui::TongZhiType::Common), core::BoxedValue(core::LanguageUtil::GetLanguageStr(text))});
}

}  // namespace activities
