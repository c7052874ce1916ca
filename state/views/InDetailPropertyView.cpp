/*
 * Asks the property manager for the talent gain of the shown property and prints it along with the
 * base cell.
 */
#include "state/views/InDetailPropertyView.h"

#include "engine/LayoutBinder.h"
#include "state/PropertyManager.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void InDetailPropertyView::Bind(engine::LayoutBinder& b) {
  SinglePropertyView::Bind(b);
  b.Required("txt_addPerDay", txt_addPerDay);
}

void InDetailPropertyView::RefreshShow() {
  SinglePropertyView::RefreshShow();
  const int32_t n = pro ? PropertyManager::Instance().FindTalentAddNum(pro->id) : 0;
  // Zero or below writes an empty text, so an earlier gain does not linger after a refresh.
  ui::SetText(txt_addPerDay, n > 0 ? "（+" + std::to_string(n) + "/周）" : std::string());
}

RUINCITY_VIEW(InDetailPropertyView)

}  // namespace state
