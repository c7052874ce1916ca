#include "world/GameSceneManager.h"

#include "activities/WaiMaiManager.h"
#include "config/enums/TalentIDType.h"
#include "config/readers/SceneCells.h"
#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/EventCenter.h"
#include "core/RandomManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "run/TalentManager.h"
#include "state/EconomyCells.h"
#include "ui/BlackBGPanel.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace world {

void GameSceneManager::ResetState() {
  curSceneType = lastSceneType = toGotToSceneType = SceneType::None;
  newDayJingJieZhiAdd = openMap = enterInside = false;
  lastMeetEnemy = {};
  meetEnemyChecks = 0;
}

void GameSceneManager::CheckIfMeetEnemy(SceneType scene, std::function<void()> endCallBack, MapActionType action) {
  lastMeetEnemy = {scene, std::move(endCallBack), action};
  meetEnemyChecks += 1;
}

void GameSceneManager::SetEnterInside(bool value) {
  enterInside = value;
  core::EventCenter::Broadcast(core::TheEventType::EnterInsideScene);
}

void GameSceneManager::Init() {
  CommonInstance::Init();
  CacheAccount();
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
  lastSceneType = curSceneType;
  curSceneType = t;
  pm.CloseAllPanel(pm.trans_sceneCanvas);

  auto* audio = core::AuditionManager::Instance();
  if (row->IsPos) {
    pm.ClearLayer2Panel();
    engine::Transform* parent = pm.trans_sceneCanvas;
    if (!row->IsSceneParent) {
      pm.OpenPanel<ui::BlackBGPanel>(pm.trans_layer0);
      parent = pm.trans_layer1;
    }
    pm.OpenPanel(row->PrefabName, parent, {t, lastSceneType});
    pm.OpenPanel("SingleGameBGMenuPanel", pm.trans_layer2, {t});
    pm.OpenPanel("SingleGameMenuPanel", pm.trans_layer3);
    if (row->Id == int(SceneType::Home)) {
      SetEnterInside(false);
      engine::Prefs* prefs = engine::Prefs::Current();
      if (prefs && prefs->HasKey(key_finishStartStory) && audio) audio->PlayBGM(core::AudioClipType::Common);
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
  if (engine::Engine* e = engine::Engine::Current()) e->GetResources().ClearCache();
  return true;
}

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
    if (!row && Tables()) row = Tables()->TbScene().GetOrDefault(static_cast<int32_t>(pos->sceneType));
    auto plan = row ? state::cells::Read(cfg::readers::ReadAlertPlan(*row), "TbScene", row->Id) : std::nullopt;
    const auto index = static_cast<std::size_t>(std::max(pos->nextAddJingJieZhiIndex, 0));
    if (plan && index < plan->days.size() && plan->days[index] == run->day) {
      int32_t growth = plan->amounts[index];
      const auto slower = cfg::TalentIDType::WeiZhuangZhe;
      if (talents.CheckIfHaveTalent(static_cast<int32_t>(slower))) {
        talents.OnTalentFunction(static_cast<int32_t>(slower));
        growth = static_cast<int32_t>((1.0f - 0.01f * talentNumber(slower)) * static_cast<float>(growth));
      }
      pos->jingJieZhi += growth;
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
  for (int i = 0; i < relief && !candidates.empty(); ++i) {
    const int pick = core::RandomManager::Next(0, static_cast<int>(candidates.size()));
    state::PosData* pos = candidates[static_cast<std::size_t>(pick)];
    pos->baoLuZhi = std::max(0, pos->baoLuZhi - 60);
    candidates.erase(candidates.begin() + pick);
  }
  CheckAndUnlockPos();
}

}  // namespace world
