/*
 * Shows a list of awards as cells in a grid. Init reads the list, OnOpenIng builds one cell per
 * item from it, and Clear removes the cells.
 */
#include "ui/AwardPanel.h"

#include "engine/LayoutBinder.h"
#include "ui/AwardItemView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace ui {

void AwardPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("trans_grid", trans_grid);
  b.Required("btn_emptyClose", btn_emptyClose);  // the only way out
}

void AwardPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  // Without arguments the list is emptied, so awards from an earlier opening do not reappear.
  award = args.empty() ? std::vector<core::BoxedValue>{} : UiHooks::Get().ReadItemList(args[0]);
}

void AwardPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  for (const core::BoxedValue& item : award) AddSingle<AwardItemView>(trans_grid, {item});
}

void AwardPanel::Clear() {
  PanelBase::Clear();
  ClearCertainParentAllSingle<SingleViewBase>(trans_grid);
}

RUINCITY_PANEL(AwardPanel)

}  // namespace ui
