/*
 * Writes a property's name and signed change after the base cell's own refresh; without a setting
 * or a record they fall back to empty text and "0".
 */
#include "state/views/DailyResultPropertyView.h"

#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

std::string SignedChange(int64_t change) { return (change > 0 ? "+" : "") + std::to_string(change); }

void DailyResultPropertyView::RefreshShow() {
  SinglePropertyView::RefreshShow();
  ui::SetText(txt, setting ? setting->Name : std::string());
  ui::SetText(txt_num, SignedChange(pro ? pro->num : 0));
}

RUINCITY_VIEW(DailyResultPropertyView)

}  // namespace state
