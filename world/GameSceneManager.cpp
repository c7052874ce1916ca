#include "world/GameSceneManager.h"

#include "activities/WaiMaiManager.h"
#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/EventCenter.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "ui/BlackBGPanel.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace world {

void GameSceneManager::ResetState() {
  curSceneType = lastSceneType = toGotToSceneType = SceneType::None;
  newDayJingJieZhiAdd = openMap = enterInside = false;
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

void GameSceneManager::OnNewDayStart() {
  state::SingleGameData* run = Run();
  if (!run) return;
  for (const auto& pos : run->posList) {
    if (!pos) continue;
    pos->weatherClosed = false;
    pos->todayEscaped = false;
    pos->todayTingJueLingMinFunctioned = false;
    pos->todayWeiXianDuAdd = 0;
    pos->todayAppearedEnemyNum = 0;
    pos->haveUltraBox = false;
    pos->todayRelaxNum = 0;
  }
  CheckAndUnlockPos();
}

void GameSceneManager::CheckAndUnlockPos() {
  UnlockPos(SceneType::CeShiDaJie);
  UnlockPos(SceneType::Home);
}

}  // namespace world
