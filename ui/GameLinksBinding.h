/*
 * Fills the function slots of the language lookup, the user id, the scene manager and the UI hooks
 * with lambdas over the account, run and table data. The lambdas fetch the current account or
 * table when called, so they follow a later change of account. The helpers in binding return null
 * where there is no account, run or location, and the lambdas turn that into an empty result or no
 * action.
 */
#pragma once
// Connects the core and the panel framework to the account record, the configuration tables and
// the run records. Header-only on purpose: core and ui sit below config and state, so only a
// program (start-up, the tests) that links those includes this and calls InstallGameLinks()
// once the tables are loaded and RoleManager.Init has run.
#include "config/DataTable.h"
#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/CoreComponents.h"
#include "core/GameLinks.h"
#include "core/LanguageUtil.h"
#include "state/ArchiveManager.h"
#include "state/GameInfo.h"
#include "state/RoleManager.h"
#include "ui/AudioClipView.h"
#include "ui/GameSceneManager.h"
#include "ui/UiHooks.h"

namespace ui {

namespace binding {

// The pointer is borrowed from CurGameInfo; fetch it again rather than keep it across an account
// change.
inline state::GameInfo* Account() { return state::RoleManager::Instance().CurGameInfo.get(); }

inline state::SingleGameData* Run() {
  state::GameInfo* gi = Account();
  return gi ? gi->singleGameData.get() : nullptr;
}

// Returns the first record with the same scene number, skipping null entries. The two enums are
// compared as integers, so their values must match.
inline state::PosData* FindPos(core::SceneType t) {
  state::SingleGameData* run = Run();
  if (!run) return nullptr;
  for (auto& pos : run->posList)
    if (pos && int(pos->sceneType) == int(t)) return pos.get();
  return nullptr;
}

}  // namespace binding

// Leaves deliveryRunning and unloadUnusedAssets untouched; while they are unset, a scene switch
// opens no delivery panel and clears the engine's resource cache instead.
inline void InstallGameLinks() {
  using core::LanguageType;
  using core::SceneType;
  core::RegisterCoreComponents();

  auto& lang = core::LanguageUtil::GetLinks();
  lang.accountLanguage = [] {
    state::GameInfo* gi = binding::Account();
    // The cast goes through int, so both LanguageType enums must number their languages alike.
    return gi ? LanguageType(int(gi->curLanguage)) : LanguageType::None;
  };
  lang.setAccountLanguage = [](LanguageType t) {
    if (state::GameInfo* gi = binding::Account()) gi->curLanguage = state::LanguageType(int(t));
  };
  lang.nickName = [] {
    state::GameInfo* gi = binding::Account();
    return gi && gi->nickName ? *gi->nickName : std::string();
  };
  lang.findLanguage = [](const std::string& cn, bool chinese) { return cfg::DataTable::FindLanguage(cn, chinese); };
  lang.saveAccount = [] {
    auto& archive = state::ArchiveManager::Instance();
    if (archive.configured() && binding::Account()) archive.Save();
  };

  core::GameLinks::Get().userId = [] {
    state::GameInfo* gi = binding::Account();
    return gi && gi->theGuid ? *gi->theGuid : std::string();
  };

  auto& scenes = GameSceneManager::GetLinks();
  scenes.sceneRow = [](SceneType t) -> std::optional<GameSceneManager::SceneRow> {
    // Without tables or a row the result is empty, which makes the scene switch refuse before it
    // closes anything.
    if (!cfg::DataTable::table) return std::nullopt;
    const cfg::SceneSetting* r = cfg::DataTable::table->TbScene().GetOrDefault(int(t));
    if (!r) return std::nullopt;
    return GameSceneManager::SceneRow{r->Id, r->PrefabName, r->IsPos, r->IsSceneParent};
  };
  scenes.relinkPosSettings = [] {
    state::SingleGameData* run = binding::Run();
    if (!run || !cfg::DataTable::table) return;
    // A record whose scene has no row keeps the setting it had.
    for (auto& pos : run->posList)
      if (pos)
        if (const cfg::SceneSetting* r = cfg::DataTable::table->TbScene().GetOrDefault(int(pos->sceneType)))
          pos->setting.Set(*r);
  };
  scenes.findPosData = [](SceneType t) { return binding::FindPos(t); };
  scenes.findPosNPCList = [](SceneType t) {
    std::vector<std::shared_ptr<state::NPCData>> out;
    // The shared pointers are copied, so the NPC records in the result stay alive even if the run
    // drops them.
    if (state::SingleGameData* run = binding::Run())
      for (auto& npc : run->npcList)
        if (npc && int(npc->belongScene) == int(t)) out.push_back(npc);
    return out;
  };
  scenes.unlockPos = [](SceneType t) {
    state::PosData* pos = binding::FindPos(t);
    if (pos) pos->unlocked = true;
    return pos != nullptr;
  };

  UiHooks& hooks = UiHooks::Get();
  hooks.translate = [](std::string_view text) { return core::LanguageUtil::Localize(text); };
  hooks.playClickSound = [] {
    if (auto* audio = core::AuditionManager::Instance()) audio->PlayVoice(core::AudioClipType::Click);
  };
  AudioClipView::Install();
}

}  // namespace ui
