/*
 * Shows one place of the map from two sources: the config row gives the name, and the PosData from
 * GameSceneManager says whether the place is unlocked. Bind must come before Init, since Init
 * looks both up by the sceneType read there. A click on either button ends in OnClick, which hands
 * an unlocked place to the map panel; the move itself is a separate step, OnReallyGoToMap.
 */
#include "world/SinglePosView.h"

#include "config/DataTable.h"
#include "core/LanguageUtil.h"
#include "engine/ComponentFactory.h"
#include "engine/LayoutBinder.h"
#include "ui/PanelManager.h"
#include "world/GameSceneManager.h"
#include "world/MapManager.h"
#include "world/MapPanel.h"

namespace world {

void SinglePosView::Bind(engine::LayoutBinder& b) {
  int id = 0;
  b.Setting("sceneType", id);
  sceneType = static_cast<core::SceneType>(id);
  b.Required("trans_label", trans_label);
  b.Required("btn", btn);
  b.Optional("btn_locked", btn_locked);
  b.Required("txt_name", txt_name);
}

void SinglePosView::Init(const core::BoxedArray& args) {
  MapPanel* const* map = core::ArgAt<MapPanel*>(args, 0);
  parentPanel = map ? *map : nullptr;
  const auto* tables = cfg::DataTable::table.get();
  sceneSetting = tables ? tables->TbScene().GetOrDefault(static_cast<int32_t>(sceneType)) : nullptr;
  posData = GameSceneManager::Instance().FindPosData(sceneType);
  addBtnListener(btn, [this] { OnClick(); });
  if (btn_locked) addBtnListener(btn_locked, [this] { OnClick(); });
}

void SinglePosView::RefreshShow() {
  txt_name->SetText(sceneSetting ? core::LanguageUtil::GetLanguageStr(sceneSetting->Name) : std::string());
  // A missing PosData counts as locked, and since both buttons follow this one flag they are not
  // active together.
  const bool unlocked = posData && posData->unlocked;
  trans_label->gameObject().SetActive(unlocked);
  btn->gameObject().SetActive(unlocked);
  if (btn_locked) btn_locked->gameObject().SetActive(!unlocked);
}

void SinglePosView::OnReallyGoToMap() {
  MapManager::Instance().MoveToPos(GameSceneManager::Instance().curSceneType, sceneType);
}

void SinglePosView::OnClick() {
  // Both buttons share this handler, so the state at the moment of the click decides the outcome,
  // not the button that was pressed.
  if (posData && posData->unlocked) {
    if (parentPanel) parentPanel->OnClickPos(this);
  } else {
    ui::PanelManager::Instance().OpenFloatWindow(core::LanguageUtil::GetLanguageStr("无法进入该地区"));
  }
}

namespace {
const bool kSinglePosViewRegistered = [] {
  engine::ComponentFactory::Register<SinglePosView>("SinglePosView");
  return true;
}();
}  // namespace

}  // namespace world
