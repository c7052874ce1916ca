/*
 * Takes the player from a click on a place to the journey there. OnClickPos fills the exposure
 * detail directly and then broadcasts ClickedPos, which this panel also listens to in order to
 * fill the NPC list and texts. The choice is held in choosedPosView until Clear, and the go button
 * reads it. Checks on whether a move is allowed are left to MapManager, apart from the one OnBack
 * makes itself.
 */
#include "world/MapPanel.h"

#include <string>

#include "core/EventCenter.h"
#include "core/LanguageUtil.h"
#include "engine/LayoutBinder.h"
#include "ui/PanelManager.h"
#include "world/GameSceneManager.h"
#include "world/MapManager.h"
#include "world/NPCManager.h"
#include "world/PosTxtView.h"

namespace world {

void MapPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("trans_rolePos", trans_rolePos);
  b.Required("ske_bg", ske_bg);
  b.Required("ske_targetPos", ske_targetPos);
  b.List("posViewList", posViewList);
  b.Required("trans_PosContent", trans_PosContent);
  b.Required("txt_posName", txt_posName);
  b.Required("txt_des", txt_des);
  b.Required("img_baoLuZhi", img_baoLuZhi);
  b.Required("txt_baoLuZhi", txt_baoLuZhi);
  b.List("weiXianDuStarList", weiXianDuStarList);
  b.Required("btn_go", btn_go);
  b.Required("btn_back", btn_back);
  b.Required("grid_posInfoGrid", grid_posInfoGrid);
  b.Required("txt_dangerTitle", txt_dangerTitle);
  b.Required("txt_npcTitle", txt_npcTitle);
  b.Required("txt_go", txt_go);
  b.Required("txt_back", txt_back);
}

void MapPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  for (SinglePosView* view : posViewList) {
    // These views are bound from the layout rather than created through AddSingle, so the panel
    // runs their Init and opening step by hand, and Clear has to undo both.
    view->Init({this});
    view->OnOpenIng();
  }
  addBtnListener(btn_go, [this] { OnReallyGoToMap(); });
  addBtnListener(btn_back, [this] { OnBack(); });
  RegisterEvent(core::TheEventType::ClickedPos, this, &MapPanel::ShowPosInfo);
}

void MapPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  core::LanguageUtil::SetText(txt_dangerTitle, "危险度");
  core::LanguageUtil::SetText(txt_npcTitle, "此地的人");
  core::LanguageUtil::SetText(txt_go, "出发");
  core::LanguageUtil::SetText(txt_back, "返回");
  core::EventCenter::Broadcast(core::TheEventType::OnOpenMap);
  RefreshRolePos();
  ske_bg->Initialize();
  ske_bg->SetAnimation(0, "animation", false);
}

void MapPanel::Clear() {
  PanelBase::Clear();
  for (SinglePosView* view : posViewList) {
    view->Clear();
    view->RemoveBtnClick();
  }
  ske_targetPos->gameObject().SetActive(false);
  trans_PosContent->gameObject().SetActive(false);
  // Dropped together with the two markers above, so that no stale choice is left for the go button
  // once the detail is hidden.
  choosedPosView = nullptr;
  ClearCertainParentAllSingle<PosTxtView>(grid_posInfoGrid);
}

void MapPanel::OnClose() {
  PanelBase::OnClose();
  GameSceneManager::Instance().openMap = false;
}

void MapPanel::OnChoosedPos(SinglePosView* view) {
  choosedPosView = view;
  OnReallyGoToMap();
}

void MapPanel::OnReallyGoToMap() {
  if (!choosedPosView) return;
  // MoveToPos does not read its first argument, so None is enough here and in OnBack.
  MapManager::Instance().MoveToPos(core::SceneType::None, choosedPosView->sceneType);
}

void MapPanel::OnClickPos(SinglePosView* view) {
  ShowPosContent(view);
  core::EventCenter::Broadcast(core::TheEventType::ClickedPos, {view->sceneType});
}

void MapPanel::ShowPosInfo(const core::BoxedArray& args) {
  const core::SceneType* scene = core::ArgAt<core::SceneType>(args, 0);
  if (!scene) return;
  // The lines of the previously clicked place go first; otherwise the lists would pile up with
  // each click.
  ClearCertainParentAllSingle<PosTxtView>(grid_posInfoGrid);
  auto& scenes = GameSceneManager::Instance();
  auto& npcs = NPCManager::Instance();
  for (const auto& npc : scenes.FindPosNPCList(*scene)) {
    const auto* row = npc->setting.Row();
    // Two kinds of absence differ here: a row marked this way gets no line at all, while an NPC
    // that is merely hidden or gone still gets one, with `shown` false.
    if (row && (row->HidePredictAtMap == 1 || row->Abandon)) continue;
    const bool shown = !npc->hide && !npc->disappeard && npcs.IfNPCFunctionalTimeValid(*npc);
    AddSingle<PosTxtView>(grid_posInfoGrid, {shown, npc});
  }
  const state::PosData* pos = scenes.FindPosData(*scene);
  const cfg::SceneSetting* row = pos ? pos->setting.Row() : nullptr;
  txt_posName->SetText(row ? core::LanguageUtil::GetLanguageStr(row->Name) : std::string());
  txt_des->SetText(row ? core::LanguageUtil::GetLanguageStr(row->Des) : std::string());
}

void MapPanel::ShowPosContent(SinglePosView* view) {
  if (!view || !view->posData) return;
  choosedPosView = view;
  trans_PosContent->gameObject().SetActive(true);
  const state::PosData& pos = *view->posData;
  // Exposure is treated as a percentage: 35 fills 0.35 of the bar and reads "35%" below.
  img_baoLuZhi->SetFillAmount(static_cast<float>(pos.baoLuZhi) / 100.0f);
  txt_baoLuZhi->SetText(core::LanguageUtil::GetLanguageStr("暴露值") + "：" + std::to_string(pos.baoLuZhi) + "%");
  const int32_t danger = pos.PeekWeiXianDu();
  // Star i is lit while i is below the danger level: level 3 lights stars 0, 1 and 2. A level
  // above the number of stars lights them all.
  for (std::size_t i = 0; i < weiXianDuStarList.size(); ++i)
    weiXianDuStarList[i]->SetActive(static_cast<int32_t>(i) < danger);
  ske_targetPos->gameObject().SetActive(true);
  ske_targetPos->transform().SetPosition(view->btn->transform().Position());
}

void MapPanel::RefreshRolePos() {
  const auto cur = GameSceneManager::Instance().curSceneType;
  for (SinglePosView* view : posViewList) {
    // The marker is placed on the name label of the current place. If no view matches, it stays
    // where it was.
    if (view->posData && view->posData->sceneType == cur) {
      trans_rolePos->SetPosition(view->txt_name->transform().Position());
      return;
    }
  }
}

void MapPanel::OnBack() {
  auto& scenes = GameSceneManager::Instance();
  const state::PosData* pos = scenes.FindPosData(scenes.curSceneType);
  // MoveToPos would refuse this move as well, but only after openMap had been lowered with the map
  // still on screen. Testing here keeps the flag true.
  if (pos && pos->todayEscaped) {
    ui::PanelManager::Instance().OpenFloatWindow(core::LanguageUtil::GetLanguageStr("今日无法进入该地区"));
    return;
  }
  scenes.openMap = false;
  MapManager::Instance().MoveToPos(core::SceneType::None, scenes.curSceneType);
}

RUINCITY_PANEL(MapPanel)

}  // namespace world
