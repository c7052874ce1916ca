/*
 * Offers two ways to end the day: each opening captions the buttons and hooks both to the day-end
 * manager, which receives the chosen type.
 */
#include "state/views/EndDayChoosePanel.h"

#include "engine/LayoutBinder.h"
#include "state/EndDayManager.h"
#include "ui/ButtonCaption.h"
#include "ui/UiHooks.h"

namespace state {

void EndDayChoosePanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("btn_sleep", btn_sleep);
  b.Required("btn_search", btn_search);
}

void EndDayChoosePanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  ui::SetText(ui::ButtonCaption(btn_sleep), "休息");
  ui::SetText(ui::ButtonCaption(btn_search), "搜刮");
  // The lambdas capture nothing, since the manager is reached through its singleton at the click.
  addBtnListener(btn_sleep, [] { EndDayManager::Instance().EndToday(EndDayType::Sleep); });
  addBtnListener(btn_search, [] { EndDayManager::Instance().EndToday(EndDayType::Search); });
}

RUINCITY_PANEL(EndDayChoosePanel)

}  // namespace state
