/*
 * Shows a property's name and signed amount: 5 reads "+5", -3 "-3", and a missing record "0".
 */
#include "ui/AddPropertyView.h"

#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace ui {

void AddPropertyView::RefreshShow() {
  SinglePropertyView::RefreshShow();
  SetText(txt, setting ? setting->name : std::string());
  auto r = Record();
  int64_t num = r ? r->num : 0;
  SetText(txt_num, (num > 0 ? "+" : "") + std::to_string(num));
}

RUINCITY_VIEW(AddPropertyView)

}  // namespace ui
