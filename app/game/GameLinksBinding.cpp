#include "app/game/GameLinksBinding.h"

#include "config/DataTable.h"
#include "core/GameLinks.h"
#include "core/LanguageUtil.h"
#include "state/RoleManager.h"
#include "state/save/ArchiveManager.h"
#include "ui/AudioClipView.h"
#include "ui/effects/EffectComponents.h"

namespace game {

namespace {
state::GameInfo* Account() { return state::RoleManager::Instance().CurGameInfo.get(); }
}  // namespace

void InstallGameLinks() {
  using core::LanguageType;
  ui::RegisterEffectComponents();

  auto& lang = core::LanguageUtil::GetLinks();
  lang.accountLanguage = [] {
    state::GameInfo* gi = Account();
    return gi ? LanguageType(int(gi->curLanguage)) : LanguageType::None;
  };
  lang.setAccountLanguage = [](LanguageType t) {
    if (state::GameInfo* gi = Account()) gi->curLanguage = state::LanguageType(int(t));
  };
  lang.nickName = [] {
    state::GameInfo* gi = Account();
    return gi && gi->nickName ? *gi->nickName : std::string();
  };
  lang.findLanguage = [](const std::string& cn, bool chinese) { return cfg::DataTable::FindLanguage(cn, chinese); };
  lang.saveAccount = [] {
    auto& archive = state::ArchiveManager::Instance();
    if (archive.configured() && Account()) archive.Save();
  };

  core::GameLinks::Get().userId = [] {
    state::GameInfo* gi = Account();
    return gi && gi->theGuid ? *gi->theGuid : std::string();
  };

  ui::AudioClipView::Install();
}

}  // namespace game
