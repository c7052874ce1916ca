/*
 * Extends the energy and sanity cell with the day's change, which Init stores and RefreshShow
 * prints after the base has drawn.
 */
#include "state/views/DailySanJingLiPropertyView.h"

#include "engine/LayoutBinder.h"
#include "state/views/DailyResultPropertyView.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void DailySanJingLiPropertyView::Bind(engine::LayoutBinder& b) {
  SanJingLiPropertyView::Bind(b);
  b.Required("txt_addNum", txt_addNum);
}

void DailySanJingLiPropertyView::Init(const core::BoxedArray& args) {
  // A missing second argument, or one that is not an int, counts as no change and shows "0".
  const int32_t* c = core::ArgAt<int32_t>(args, 1);
  change = c ? *c : 0;
  // The second argument is the change, not a value text.
  SanJingLiPropertyView::Init({args.empty() ? core::BoxedValue() : args[0]});
}

void DailySanJingLiPropertyView::RefreshShow() {
  SanJingLiPropertyView::RefreshShow();
  ui::SetText(txt_addNum, SignedChange(change));
}

RUINCITY_VIEW(DailySanJingLiPropertyView)

}  // namespace state
