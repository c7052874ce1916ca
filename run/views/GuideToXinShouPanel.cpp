/*
 * Offers two ways into a run and hands either press straight to SingleGameManager.
 */
#include "run/views/GuideToXinShouPanel.h"

#include "engine/LayoutBinder.h"
#include "run/SingleGameManager.h"

namespace run {

void GuideToXinShouPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("btn_enterXinShou", btn_enterXinShou);
  b.Required("btn_enterJuQing", btn_enterJuQing);
}

void GuideToXinShouPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  // Neither handler captures the panel or closes it; the manager is looked up at the moment of the
  // press.
  addBtnListener(btn_enterXinShou, [] { SingleGameManager::Instance().GoToXinShou(); });
  addBtnListener(btn_enterJuQing, [] { SingleGameManager::Instance().GoToStory(); });
}

RUINCITY_PANEL(GuideToXinShouPanel)

}  // namespace run
