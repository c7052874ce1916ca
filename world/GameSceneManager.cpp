/*
 * Switches the visible scene and maintains each place's exposure (baoLuZhi) and alertness
 * (jingJieZhi). GoToScene stores a target and OnReallyGoToScene replaces the panels for it. After
 * an action, CheckIfMeetEnemy records it and MeetEnemyStep weighs the place's exposure: a quiet
 * outcome raises it through BaoLuZhiAdd, while enemies drawn against it lower it. OnNewDayStart
 * resets the daily counters that cap those encounters. The place methods share the PosData records
 * in the current run's posList, so a change made by one is seen by the next.
 */
#include "world/GameSceneManager.h"

#include <algorithm>

#include "activities/WaiMaiManager.h"
#include "config/enums/TalentIDType.h"
#include "config/ids/GlobalId.h"
#include "config/readers/GlobalParam.h"
#include "config/readers/SceneCells.h"
#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/EventCenter.h"
#include "core/RandomManager.h"
#include "core/Rounding.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "run/TalentManager.h"
#include "state/EconomyCells.h"
#include "state/save/ArchiveManager.h"
#include "ui/BlackBGPanel.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "world/BattleManager.h"
#include "world/MapManager.h"
#include "world/StartStoryManager.h"
#include "world/WuJinManager.h"

namespace world {

void GameSceneManager::ResetState() {
  curSceneType = lastSceneType = toGotToSceneType = SceneType::None;
  newDayJingJieZhiAdd = openMap = enterInside = false;
  lastMeetEnemy = {};
  meetEnemyChecks = 0;
}

void GameSceneManager::SetEnterInside(bool value) {
  // Stored before the broadcast, so listeners that call EnterInside read the new value.
  enterInside = value;
  core::EventCenter::Broadcast(core::TheEventType::EnterInsideScene);
}

void GameSceneManager::Init() {
  CommonInstance::Init();
  CacheAccount();
  // The callback reads curSceneType each time it is asked, so scene switches need not update the
  // hook.
  ui::UiHooks::Get().quitMenuAllowed = [this] {
    return curSceneType != SceneType::Main && curSceneType != SceneType::ChooseTalent;
  };
}

void GameSceneManager::GoToScene(SceneType type) {
  toGotToSceneType = type;
  OnReallyGoToScene();
}

bool GameSceneManager::OnReallyGoToScene() {
  const SceneType t = toGotToSceneType;
  // The row first: a target without one must not leave the player on an emptied screen.
  const cfg::SceneSetting* row = Tables() ? Tables()->TbScene().GetOrDefault(int(t)) : nullptr;
  if (!row) {
    engine::log::Error("scene {} ({}) has no scene row; the switch is refused", int(t), core::SceneTypeName(t));
    return false;
  }

  ui::PanelManager& pm = ui::PanelManager::Instance();
  pm.CloseAllPanel(pm.trans_layer0);
  pm.CloseAllPanel(pm.trans_layer1);
  pm.CloseAllPanel(pm.trans_layer2);
  pm.CloseAllPanel(pm.trans_layer3);
  // Layers 0 to 3 are closed while curSceneType still names the old scene; the scene canvas is
  // closed after the change. Moving these assignments changes what closing panels see.
  lastSceneType = curSceneType;
  curSceneType = t;
  pm.CloseAllPanel(pm.trans_sceneCanvas);

  auto* audio = core::AuditionManager::Instance();
  if (row->IsPos) {
    pm.ClearLayer2Panel();
    engine::Transform* parent = pm.trans_sceneCanvas;
    // A place whose panel is not a scene parent goes on layer 1 over a black background instead of
    // on the scene canvas.
    if (!row->IsSceneParent) {
      pm.OpenPanel<ui::BlackBGPanel>(pm.trans_layer0);
      parent = pm.trans_layer1;
    }
    pm.OpenPanel(row->PrefabName, parent, {t, lastSceneType});
    pm.OpenPanel("SingleGameBGMenuPanel", pm.trans_layer2, {t});
    pm.OpenPanel("SingleGameMenuPanel", pm.trans_layer3);
    if (row->Id == int(SceneType::Home)) {
      SetEnterInside(false);
      // Home starts the common music only once the start story's key exists in the preferences;
      // before that the current music is left alone.
      engine::Prefs* prefs = engine::Prefs::Current();
      if (prefs && prefs->HasKey(StartStoryManager::key_finishStartStory) && audio)
        audio->PlayBGM(core::AudioClipType::Common);
    }
    if (activities::WaiMaiManager::Instance().startWaiMaiTask) pm.OpenPanel("WaiMaiOrderPanel", pm.trans_layer2);
  } else if (t == SceneType::ChooseTalent) {
    pm.ClearLayer2Panel();
    pm.OpenPanel("ChooseTalentPanel", pm.trans_layer2);
  } else if (t == SceneType::Main) {
    newDayJingJieZhiAdd = false;
    pm.ClearLayer2Panel();
    pm.quitMenuPanel.Reset();
    pm.OpenPanel("StartPanel", pm.trans_layer1);
    if (audio) audio->PlayBGM(core::AudioClipType::Common);
  }
  // Runs last, after the new scene's panels have been opened.
  if (engine::Engine* e = engine::Engine::Current()) e->GetResources().ClearCache();
  return true;
}

// The pointer belongs to the run's posList, so don't keep it beyond the life of that record.
state::PosData* GameSceneManager::FindPosData(SceneType type) const {
  const state::SingleGameData* run = Run();
  if (!run) return nullptr;
  for (const auto& pos : run->posList)
    if (pos && int(pos->sceneType) == int(type)) return pos.get();
  return nullptr;
}

std::vector<std::shared_ptr<state::NPCData>> GameSceneManager::FindPosNPCList(SceneType type) const {
  std::vector<std::shared_ptr<state::NPCData>> out;
  if (const state::SingleGameData* run = Run())
    for (const auto& npc : run->npcList)
      if (npc && int(npc->belongScene) == int(type)) out.push_back(npc);
  return out;
}

void GameSceneManager::UnlockPos(SceneType type) {
  if (state::PosData* pos = FindPosData(type))
    pos->unlocked = true;
  else
    engine::log::Error("no location record for scene {} to unlock", core::SceneTypeName(type));
}

void GameSceneManager::CheckAndUnlockPos() {
  UnlockPos(SceneType::CeShiDaJie);
  UnlockPos(SceneType::Home);
}

void GameSceneManager::OnNewDayStart() {
  state::SingleGameData* run = Run();
  if (!run) return;
  // These flags are cleared for every place before the second loop applies the day's growth.
  for (const auto& pos : run->posList) {
    if (!pos) continue;
    pos->weatherClosed = pos->todayEscaped = pos->todayTingJueLingMinFunctioned = false;
    pos->todayWeiXianDuAdd = pos->todayAppearedEnemyNum = 0;
  }
  auto& talents = run::TalentManager::Instance();
  auto talentNumber = [](cfg::TalentIDType talent) {
    const auto id = static_cast<int32_t>(talent);
    const auto* row = Tables() ? Tables()->TbTalent().GetOrDefault(id) : nullptr;
    return row ? state::cells::Number(row->Param1) : 0.0f;
  };
  std::vector<state::PosData*> candidates;
  for (const auto& pos : run->posList) {
    if (!pos) continue;
    pos->haveUltraBox = false;
    const cfg::SceneSetting* row = pos->setting.Row();
    // Falls back to the scene table when the record's own setting has no row; with neither, the
    // place gets no planned growth but still has its other resets.
    if (!row && Tables()) row = Tables()->TbScene().GetOrDefault(static_cast<int32_t>(pos->sceneType));
    auto plan = row ? state::cells::Read(cfg::readers::ReadAlertPlan(*row), "TbScene", row->Id) : std::nullopt;
    const auto index = static_cast<std::size_t>(std::max(pos->nextAddJingJieZhiIndex, 0));
    // Growth needs an exact match with the day of the next plan entry, and one call applies at
    // most one entry per place.
    if (plan && index < plan->days.size() && plan->days[index] == run->day) {
      int32_t growth = plan->amounts[index];
      const auto slower = cfg::TalentIDType::WeiZhuangZhe;
      if (talents.CheckIfHaveTalent(static_cast<int32_t>(slower))) {
        talents.OnTalentFunction(static_cast<int32_t>(slower));
        // The cast truncates: with a talent number of 25 and a growth of 10, 0.75 x 10 = 7.5 adds
        // 7.
        growth = static_cast<int32_t>((1.0f - 0.01f * talentNumber(slower)) * static_cast<float>(growth));
      }
      pos->jingJieZhi += growth;
      // The index stops at the last entry, so it stays within the plan.
      if (index + 1 < plan->days.size()) pos->nextAddJingJieZhiIndex += 1;
    }
    pos->ultraAddJingJieZhi = std::max(0, pos->ultraAddJingJieZhi - 10);
    pos->todayRelaxNum = 0;
    candidates.push_back(pos.get());
  }
  int relief = 1;
  const auto twoPlaces = static_cast<int32_t>(cfg::TalentIDType::DiaoHuLiShan);
  if (talents.CheckIfHaveTalent(twoPlaces)) {
    relief = 2;
    talents.OnTalentFunction(twoPlaces);
  }
  // Each pick is erased from the candidates, so two reliefs reach two different places; with fewer
  // places than reliefs the loop ends early.
  for (int i = 0; i < relief && !candidates.empty(); ++i) {
    const int pick = core::RandomManager::Next(0, static_cast<int>(candidates.size()));
    state::PosData* pos = candidates[static_cast<std::size_t>(pick)];
    pos->baoLuZhi = std::max(0, pos->baoLuZhi - 60);
    candidates.erase(candidates.begin() + pick);
  }
  CheckAndUnlockPos();
}

}  // namespace world

namespace world {

namespace {

// Reading the number also reports the talent as having worked through OnTalentFunction, so call
// this only when the effect is really applied. A talent not held gives 0 and reports nothing.
float HeldTalentNumber(cfg::TalentIDType talent) {
  const auto id = static_cast<int32_t>(talent);
  auto& talents = run::TalentManager::Instance();
  if (!talents.CheckIfHaveTalent(id)) return 0.0f;
  talents.OnTalentFunction(id);
  const auto* row =
      state::AccountHolder::Tables() ? state::AccountHolder::Tables()->TbTalent().GetOrDefault(id) : nullptr;
  return row ? state::cells::Number(row->Param1) : 0.0f;
}

// A missing table, a missing row or an unreadable value gives 0, which means spawns leave the
// exposure unchanged.
int32_t ExposureDropPerEnemy() {
  const auto* tables = state::AccountHolder::Tables();
  if (!tables) return 0;
  const auto id = cfg::GlobalId::ExposureDropPerEnemy;
  const auto* row = tables->TbGlobal().GetOrDefault(static_cast<int32_t>(id));
  auto read = row ? cfg::readers::ReadGlobalInt(*row) : cfg::readers::CellRead<int32_t>::Fail("row missing");
  if (read) return *read;
  state::cells::ReportBadRowOnce("TbGlobal", static_cast<int32_t>(id), read.error());
  return 0;
}

}  // namespace

int32_t GameSceneManager::BaoLuZhiAdd(SceneType scene, MapActionType action) {
  state::PosData* pos = FindPosData(scene);
  const auto* run = Run();
  if (!pos || !run) return 0;
  const float d = static_cast<float>(pos->WeiXianDu(run->day));
  // The reduction stays 0 for actions other than these three, so their rise is danger x 5.
  float r = 0.0f;
  if (action == MapActionType::SouGua || action == MapActionType::OutMapInside) {
    r = HeldTalentNumber(cfg::TalentIDType::KuaiSuBanYun) + HeldTalentNumber(cfg::TalentIDType::ShouShiDaRen);
  } else if (action == MapActionType::HitEnemy) {
    r = HeldTalentNumber(cfg::TalentIDType::ShouShiDaRen);
  }
  float c = 1.0f;
  if (action == MapActionType::OutMapInside) {
    const auto& map = MapManager::Instance();
    c = static_cast<float>(map.insideOpenBoxNum + map.insideSearchResNum + map.useInsideNPCNum);
  }
  // With danger 2, reduction 20 and 3 inside actions this is 0.8 x (2 x 5 x 3) = 24. The inner max
  // keeps a reduction above 100 from turning the rise into a drop.
  return core::Rounding::ToInt32(std::max(0.0f, 1.0f - 0.01f * r) * (d * 5.0f * c));
}

void GameSceneManager::CheckIfMeetEnemy(SceneType scene, std::function<void()> endCallBack, MapActionType action) {
  lastMeetEnemy = {scene, action};
  meetEnemyChecks += 1;
  MeetEnemyStep(scene, std::move(endCallBack), action);
}

void GameSceneManager::MeetEnemyStep(SceneType scene, std::function<void()> endCallBack, MapActionType action) {
  state::SingleGameData* run = Run();
  state::PosData* pos = FindPosData(scene);
  if (!run || !pos) {
    // Without a run or place record the caller's flow must still continue, so the callback runs
    // here.
    if (endCallBack) endCallBack();
    return;
  }
  auto& wuJin = WuJinManager::Instance();
  const bool bossNight = wuJin.IsBossDay(run);
  const cfg::SceneSetting* row = pos->setting.Row();
  const int32_t maxEnemies = row ? row->MaxEnemyNum : 0;
  // On a boss night the stage's enemy number replaces the place's limit, while maxEnemies still
  // bounds how many may stand there at once.
  const int32_t limit = bossNight && wuJin.curWuJinSetting ? wuJin.curWuJinSetting->EnemyNum : maxEnemies;
  const int32_t present = static_cast<int32_t>(run->curEnemyList.size());
  auto& battle = BattleManager::Instance();
  auto* audio = core::AuditionManager::Instance();
  // 2 x (exposure - 50) percent, rounded half to even.
  auto threshold = [pos] { return core::Rounding::ToInt32(static_cast<float>(pos->baoLuZhi - 50) / 50.0f * 100.0f); };
  // The helpers work on the live record, so each rise or drop changes the threshold of the next
  // draw.
  auto raise = [&] { pos->baoLuZhi = std::min(100, pos->baoLuZhi + BaoLuZhiAdd(scene, action)); };
  auto drop = [pos] { pos->baoLuZhi = std::max(0, pos->baoLuZhi - ExposureDropPerEnemy()); };

  // Both the enemies standing now and those that appeared today must be below the limit.
  if (present < limit && pos->todayAppearedEnemyNum < limit) {
    if (action == MapActionType::OutMapInside) {
      auto& map = MapManager::Instance();
      const int32_t k = map.insideOpenBoxNum + map.insideSearchResNum + map.useInsideNPCNum;
      int32_t spawn = 0;
      for (int32_t i = 0; i < k; ++i) {
        // With maxEnemies 4, 1 present and 1 appeared today, at most 2 can spawn; reaching that
        // also ends the remaining draws and exposure changes.
        if (spawn + present + pos->todayAppearedEnemyNum >= maxEnemies) break;
        const int x = core::RandomManager::Next(0, 100);
        if (x < threshold() && pos->baoLuZhi > 50) {
          drop();
          ++spawn;
        } else {
          raise();
        }
      }
      // Cleared only after the loop, because raise reads these counters through BaoLuZhiAdd;
      // clearing keeps the next exit from counting them again.
      map.insideOpenBoxNum = map.insideSearchResNum = map.useInsideNPCNum = 0;
      // The spawns are collected into one group call so that endCallBack is handed over once, not
      // once per enemy.
      if (spawn >= 1)
        battle.BrushGroupEnemy(*pos, spawn, endCallBack);
      else if (endCallBack)
        endCallBack();
    } else if (!bossNight) {
      const int x = core::RandomManager::Next(0, 100);
      // Exposure 75 gives a threshold of 50, so draws of 50 or more raise the exposure and lower
      // ones bring an enemy.
      if (x >= threshold() || pos->baoLuZhi <= 50) {
        raise();
        // The event carries endCallBack to its listener; calling it here as well would run it
        // twice.
        core::EventCenter::Broadcast(core::TheEventType::AddBaoLuZhi, {core::BoxedValue(endCallBack)});
        if (audio) audio->PlayVoice(core::AudioClipType::AddBaoLuZhi);
      } else {
        battle.BrushAEnemy(*pos, endCallBack);
        if (audio) audio->PlayVoice(core::AudioClipType::EnemyAppear);
        drop();
      }
    } else {
      // A boss night makes no draw and leaves exposure alone. With maxEnemies 3, 1 present, limit
      // 10 and 4 appeared today, min(2, 6) brings 2; a result of 0 or less only continues the
      // flow.
      const int32_t spawn = std::min(maxEnemies - present, limit - pos->todayAppearedEnemyNum);
      if (spawn >= 1)
        battle.BrushGroupEnemy(*pos, spawn, endCallBack);
      else if (endCallBack)
        endCallBack();
    }
    // Returning here keeps the callback, already run or handed on, from running again below.
    return;
  }
  // Reached with nobody left and no more enemies allowed today, so the boss night is over.
  if (bossNight && present == 0) {
    // Runs before the save, so whatever the callback changes synchronously is included in it.
    if (endCallBack) endCallBack();
    const auto& stages = Tables() ? Tables()->TbWuJin().DataList() : std::vector<const cfg::WuJinSetting*>{};
    // Compares row pointers: on the table's final stage no save is made, while an empty table
    // counts as not last.
    const bool last = !stages.empty() && stages.back() == wuJin.curWuJinSetting;
    if (!last) state::ArchiveManager::Instance().Save();
    return;
  }
  if (endCallBack) endCallBack();
}

bool GameSceneManager::CheckIfJingJieZhiFunction(SceneType scene) {
  const state::PosData* pos = FindPosData(scene);
  const state::SingleGameData* run = Run();
  if (!pos || !run) return false;
  const bool guard =
      run::TalentManager::Instance().CheckIfHaveTalent(static_cast<int32_t>(cfg::TalentIDType::GuYongZhe));
  const int32_t a = pos->TotalJingJieZhi(guard, run->weather);
  // Returns before drawing, so low alertness uses up no random number.
  if (a <= 50) return false;
  const int x = core::RandomManager::Next(0, 100);
  // Alertness 75 gives 50, so draws below 50 succeed; unlike the exposure threshold, this one
  // truncates.
  return x < static_cast<int32_t>(static_cast<float>(a - 50) / 50.0f * 100.0f);
}

void GameSceneManager::AddJingJieZhi(SceneType scene, int32_t num) {
  if (state::SingleGameData* run = Run()) {
    for (const auto& pos : run->posList) {
      if (!pos || pos->sceneType != scene) continue;
      const cfg::SceneSetting* row = pos->setting.Row();
      // A blank growth cell marks a place without alertness, which keeps its extra value
      // untouched.
      if (row && !state::cells::Blank(row->PerPeriodJingJieZhiAddNum)) pos->ultraAddJingJieZhi += num;
    }
  }
  // Posted even when no run exists or no place changed, so listeners must not take it as proof of
  // a change.
  core::EventCenter::Broadcast(core::TheEventType::OnJingJieZhiChange);
}

void GameSceneManager::NPCDeBaoLuZhi(SceneType scene, int32_t num) {
  if (state::PosData* pos = FindPosData(scene)) pos->baoLuZhi = std::max(0, pos->baoLuZhi - num);
}

}  // namespace world
