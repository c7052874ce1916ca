/*
 * Switches scenes by closing the panels on screen and opening the ones the target needs. GoToScene
 * stores the target and OnReallyGoToScene does the work: it looks up the row, clears the layers,
 * records the new and previous scene, opens panels, picks music and releases assets. Outside data
 * is reached through the shared Links, whose slots are tested before use, so an unset link gives
 * an empty result, a skipped step or a logged error.
 */
#include "ui/GameSceneManager.h"

#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/EventCenter.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Prefs.h"
#include "ui/BlackBGPanel.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace ui {

// The function-local static is built on first use, so links can be installed before the manager
// exists.
GameSceneManager::Links& GameSceneManager::GetLinks() {
  static Links links;
  return links;
}

void GameSceneManager::ResetLinks() { GetLinks() = Links{}; }

void GameSceneManager::ResetState() {
  curSceneType = lastSceneType = toGotToSceneType = SceneType::None;
  newDayJingJieZhiAdd = openMap = enterInside = false;
}

void GameSceneManager::SetEnterInside(bool value) {
  // Stored before the broadcast, so listeners that call EnterInside read the new value.
  enterInside = value;
  core::EventCenter::Broadcast(core::TheEventType::EnterInsideScene);
}

void GameSceneManager::Init() {
  CommonInstance::Init();
  if (auto& relink = GetLinks().relinkPosSettings) relink();
  // The hook reads curSceneType when it is called, so later switches need no new hook.
  UiHooks::Get().quitMenuAllowed = [this] {
    return curSceneType != SceneType::Main && curSceneType != SceneType::ChooseTalent;
  };
}

void GameSceneManager::GoToScene(SceneType type) {
  toGotToSceneType = type;
  OnReallyGoToScene();
}

bool GameSceneManager::OnReallyGoToScene() {
  // A local copy, so a panel callback that sets a new target cannot change this switch halfway.
  const SceneType t = toGotToSceneType;
  // The row first: a target without one must not leave the player on an emptied screen.
  std::optional<SceneRow> row;
  if (auto& find = GetLinks().sceneRow) row = find(t);
  if (!row) {
    engine::log::Error("scene {} ({}) has no scene row; the switch is refused", int(t), core::SceneTypeName(t));
    return false;
  }

  PanelManager& pm = PanelManager::Instance();
  pm.CloseAllPanel(pm.trans_layer0);
  pm.CloseAllPanel(pm.trans_layer1);
  pm.CloseAllPanel(pm.trans_layer2);
  pm.CloseAllPanel(pm.trans_layer3);
  // Layers 0 to 3 were closed under the old scene value; panels on the scene canvas close after
  // the new one is set.
  lastSceneType = curSceneType;
  curSceneType = t;
  pm.CloseAllPanel(pm.trans_sceneCanvas);

  auto* audio = core::AuditionManager::Instance();
  if (row->IsPos) {
    pm.ClearLayer2Panel();
    engine::Transform* parent = pm.trans_sceneCanvas;
    // A row with IsSceneParent false puts its panel on layer 1, with a black background panel on
    // layer 0; otherwise the panel goes on the scene canvas.
    if (!row->IsSceneParent) {
      pm.OpenPanel<BlackBGPanel>(pm.trans_layer0);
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
    if (auto& delivery = GetLinks().deliveryRunning; delivery && delivery()) pm.OpenPanel("WaiMaiOrderPanel", pm.trans_layer2);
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
  // Only one of the two runs: the link takes precedence over clearing the engine's cache.
  if (auto& unload = GetLinks().unloadUnusedAssets)
    unload();
  else if (engine::Engine* e = engine::Engine::Current())
    e->GetResources().ClearCache();
  return true;
}

state::PosData* GameSceneManager::FindPosData(SceneType type) {
  auto& find = GetLinks().findPosData;
  return find ? find(type) : nullptr;
}

std::vector<std::shared_ptr<state::NPCData>> GameSceneManager::FindPosNPCList(SceneType type) {
  auto& find = GetLinks().findPosNPCList;
  return find ? find(type) : std::vector<std::shared_ptr<state::NPCData>>{};
}

void GameSceneManager::UnlockPos(SceneType type) {
  auto& unlock = GetLinks().unlockPos;
  if (!unlock || !unlock(type)) engine::log::Error("no location record for scene {} to unlock", core::SceneTypeName(type));
}

void GameSceneManager::CheckAndUnlockPos() {
  UnlockPos(SceneType::CeShiDaJie);
  UnlockPos(SceneType::Home);
}

}  // namespace ui
