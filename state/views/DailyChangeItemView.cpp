/*
 * Adds a second text to the counted cell: Init stores the day's change and RefreshShow writes it
 * with its sign after the base refresh.
 */
#include "state/views/DailyChangeItemView.h"

#include "engine/LayoutBinder.h"
#include "state/views/DailyResultPropertyView.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void DailyChangeItemView::Bind(engine::LayoutBinder& b) {
  WithCountItemView::Bind(b);
  b.Required("txt_addNum", txt_addNum);
}

void DailyChangeItemView::Init(const core::BoxedArray& args) {
  WithCountItemView::Init(args);
  const int32_t* c = core::ArgAt<int32_t>(args, 1);
  // Without the argument the change goes back to 0, so no earlier value remains.
  change = c ? *c : 0;
}

void DailyChangeItemView::RefreshShow() {
  WithCountItemView::RefreshShow();
  ui::SetText(txt_addNum, SignedChange(change));
}

RUINCITY_VIEW(DailyChangeItemView)

}  // namespace state
