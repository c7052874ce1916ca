/*
 * Wires five buttons to the managers that do the work; the panel keeps no state beyond its
 * widgets.
 */
#include "run/QuitMenuPanel.h"

#include "engine/Engine.h"
#include "engine/LayoutBinder.h"
#include "run/SingleGameManager.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "world/GameSceneManager.h"

namespace run {

void QuitMenuPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("btn_backStartPanel", btn_backStartPanel);
  b.Required("btn_setting", btn_setting);
  b.Required("btn_giveUp", btn_giveUp);
  b.Required("btn_quit", btn_quit);
  b.Required("btn_close", btn_close);
}

void QuitMenuPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  // The lambdas capture the manager itself through this reference, not the local name, so they
  // stay valid after Init returns.
  auto& pm = ui::PanelManager::Instance();
  addBtnListener(btn_backStartPanel, [] { world::GameSceneManager::Instance().GoToScene(core::SceneType::Main); });
  addBtnListener(btn_setting, [&pm] { pm.OpenPanel("SettingPanel", pm.trans_layer3); });
  addBtnListener(btn_giveUp, [] { SingleGameManager::Instance().OnGiveUp(); });
  addBtnListener(btn_quit, [this, &pm] {
    // Quitting happens in the hint's callback, which reaches the engine through this panel, so the
    // panel must still exist when the callback runs.
    pm.OpenCommonHint(ui::GetLanguageStr(kQuitHint), [this] { GetEngine().RequestQuit(); });
  });
  addBtnListener(btn_close, [&pm] { pm.CloseQuitMenuPanel(); });
}

RUINCITY_PANEL(QuitMenuPanel)

}  // namespace run
