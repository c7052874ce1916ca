/*
 * Runs the base property cell's refresh first, then sets the name and the signed number.
 */
#include "state/views/AddPropertyView.h"

#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void AddPropertyView::RefreshShow() {
  SinglePropertyView::RefreshShow();
  ui::SetText(txt, setting ? setting->Name : std::string());
  int64_t num = pro ? pro->num : 0;
  // A missing record shows "0"; to_string supplies the minus sign.
  ui::SetText(txt_num, (num > 0 ? "+" : "") + std::to_string(num));
}

RUINCITY_VIEW(AddPropertyView)

}  // namespace state
