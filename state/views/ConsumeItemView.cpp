/*
 * Runs the counted cell's refresh first, then sets the count text and its colour from the cost and
 * the knapsack.
 */
#include "state/views/ConsumeItemView.h"

#include "state/ItemManager.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void ConsumeItemView::RefreshShow() {
  WithCountItemView::RefreshShow();
  // No item record gives "0/0", which counts as enough.
  const int64_t needed = data ? data->num : 0;
  const int64_t held = data ? ItemManager::Instance().FindItemNum(data->settingId) : 0;
  ui::SetText(txt_count, std::to_string(needed) + "/" + std::to_string(held));
  txt_count->SetColor(held >= needed ? kEnough : kShort);
}

RUINCITY_VIEW(ConsumeItemView)

}  // namespace state
