/*
 * Adds a count to the item cell: Init subscribes to both item events, and either one leads to
 * RefreshShow, which redraws the base cell before writing the count.
 */
#include "state/views/WithCountItemView.h"

#include "core/UIUtil.h"
#include "engine/LayoutBinder.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void WithCountItemView::Bind(engine::LayoutBinder& b) {
  ItemView::Bind(b);
  b.Required("txt_count", txt_count);
}

void WithCountItemView::Init(const core::BoxedArray& args) {
  ItemView::Init(args);
  RegisterEvent(core::TheEventType::LoseItem, this, &WithCountItemView::OnLoseOrGetItem);
  RegisterEvent(core::TheEventType::GetItem, this, &WithCountItemView::OnLoseOrGetItem);
}

void WithCountItemView::OnLoseOrGetItem(const core::BoxedArray& /*args*/) { RefreshShow(); }

void WithCountItemView::RefreshShow() {
  ItemView::RefreshShow();
  int64_t num = data ? data->num : 0;
  // A missing record, zero and a negative count all show as 0; only positive counts get the
  // big-count form.
  ui::SetText(txt_count, num <= 0 ? std::string("0") : core::UIUtil::ShowBigCount(num));
}

RUINCITY_VIEW(WithCountItemView)

}  // namespace state
