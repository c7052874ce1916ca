/*
 * Fills the callback slots through which core and ui reach the account record, the language table
 * and the game clock. The account callbacks fetch the record again at each call instead of keeping
 * a pointer, so a missing or replaced record is noticed at that moment. Setting the language
 * changes only the record in memory; storing it is a separate callback.
 */
#include "app/game/GameLinksBinding.h"

#include "config/DataTable.h"
#include "core/GameLinks.h"
#include "core/LanguageUtil.h"
#include "engine/Engine.h"
#include "state/GameTimeManager.h"
#include "state/RoleManager.h"
#include "state/save/ArchiveManager.h"
#include "ui/AudioClipView.h"
#include "ui/UiHooks.h"
#include "ui/effects/EffectComponents.h"

namespace game {

namespace {
// Borrowed from RoleManager and possibly null, so the callbacks below test it before use.
state::GameInfo* Account() { return state::RoleManager::Instance().CurGameInfo.get(); }
}  // namespace

void InstallGameLinks() {
  using core::LanguageType;
  ui::RegisterEffectComponents();

  auto& lang = core::LanguageUtil::GetLinks();
  lang.accountLanguage = [] {
    state::GameInfo* gi = Account();
    // The state and core layers have separate language enums, so the value crosses as its number
    // and both must number the languages alike.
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
    // Without a configured archive or an account, a save request does nothing.
    if (archive.configured() && Account()) archive.Save();
  };

  core::GameLinks::Get().userId = [] {
    state::GameInfo* gi = Account();
    return gi && gi->theGuid ? *gi->theGuid : std::string();
  };

  // The game clock: blocking panels hold it, and keyboard walking reads whether it runs.
  auto clock = []() -> state::GameTimeManager* {
    if (auto* registered = state::GameTimeManager::Registered()) return registered;
    // Instance() is used only while an engine is current; with neither clock nor engine, the block
    // calls do nothing.
    return engine::Engine::Current() ? &state::GameTimeManager::Instance() : nullptr;
  };
  ui::UiHooks::Get().addTimeBlock = [clock] {
    if (auto* c = clock()) c->AddTimeBlockCount();
  };
  ui::UiHooks::Get().deTimeBlock = [clock] {
    if (auto* c = clock()) c->DeTimeBlockCount();
  };
  core::GameLinks::Get().timeMoving = [] {
    auto* c = state::GameTimeManager::Registered();
    return c && c->timeMoving;
  };

  ui::AudioClipView::Install();
}

}  // namespace game
