/*
 * Runs the base property cell's refresh, then sets the cost and its colour.
 */
#include "state/views/ConsumePropertyView.h"

#include "state/PropertyManager.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void ConsumePropertyView::RefreshShow() {
  SinglePropertyView::RefreshShow();
  if (!txt_num || !pro) return;
  ui::SetText(txt_num, "-" + std::to_string(pro->num));
  // An exact match is enough: cost 5 at value 5 is green.
  const bool enough = PropertyManager::Instance().FindRealProNum(pro->id) >= pro->num;
  txt_num->SetColor(enough ? kEnough : kShort);
}

RUINCITY_VIEW(ConsumePropertyView)

}  // namespace state
