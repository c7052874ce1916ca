/*
 * Turns an item cell into a selectable knapsack slot: a click hands the cell to its panel, which
 * calls OnChoose back on the listed cells to move the mark.
 */
#include "state/views/KnapsackItemView.h"

#include "core/UIUtil.h"
#include "engine/LayoutBinder.h"
#include "state/views/KnapsackPanel.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void KnapsackItemView::Bind(engine::LayoutBinder& b) {
  ItemView::Bind(b);
  // The base binds this as optional; here it must exist, because RegisterBtnFunction uses it
  // without a null check.
  b.Required("btn", btn);
  b.Required("txt_num", txt_num);
  b.Required("obj_choose", obj_choose);
}

void KnapsackItemView::Init(const core::BoxedArray& args) {
  KnapsackPanel* const* panel = core::ArgAt<KnapsackPanel*>(args, 1);
  parentPanel = panel ? *panel : nullptr;
  ItemView::Init(args);
}

void KnapsackItemView::RegisterBtnFunction() {
  addBtnListener(btn, [this] {
    // A null handle makes the click do nothing.
    if (KnapsackPanel* panel = parentPanel.Get()) panel->OnChoosedItem(this);
  });
}

void KnapsackItemView::RefreshShow() {
  ItemView::RefreshShow();
  ui::SetText(txt_num, core::UIUtil::ShowBigCount(data ? data->num : 0));
}

void KnapsackItemView::OnChoose(bool choose) { obj_choose->SetActive(choose); }

void KnapsackItemView::Clear() {
  ItemView::Clear();
  obj_choose->SetActive(false);
}

RUINCITY_VIEW(KnapsackItemView)

}  // namespace state
