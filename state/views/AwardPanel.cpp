/*
 * Opens one award cell per item under the grid when the panel opens and closes them all on clear.
 * Init has to come before OnOpenIng, because it takes from argument 0 the list that the opening
 * loop walks.
 */
#include "state/views/AwardPanel.h"

#include "engine/LayoutBinder.h"
#include "state/views/AwardItemView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace state {

void AwardPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("trans_grid", trans_grid);
  b.Required("btn_emptyClose", btn_emptyClose);  // the only way out
}

void AwardPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  award = ItemListArg(args, 0);
}

void AwardPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  for (const Ptr<ItemData>& item : award) AddSingle<AwardItemView>(trans_grid, {core::BoxedValue(item)});
}

void AwardPanel::Clear() {
  ui::PanelBase::Clear();
  ClearCertainParentAllSingle<ui::SingleViewBase>(trans_grid);
}

RUINCITY_PANEL(AwardPanel)

}  // namespace state
