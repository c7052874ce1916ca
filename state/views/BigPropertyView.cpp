/*
 * Opens a property cell, sets the row's description and then sizes from the inside out: text,
 * background, whole view.
 */
#include "state/views/BigPropertyView.h"

#include "engine/LayoutBinder.h"
#include "state/views/SinglePropertyView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void BigPropertyView::Bind(engine::LayoutBinder& b) {
  b.Required("grid", grid);
  b.Required("txt_des", txt_des);
  b.Required("txtBgRect", txtBgRect);
  rect = &transform();
}

void BigPropertyView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  pro = PropertyArg(args, 0);
}

void BigPropertyView::OnOpenIng() {
  SingleViewBase::OnOpenIng();
  ui::PanelManager::Instance().OpenSingle<SinglePropertyView>(grid, {core::BoxedValue(pro)});
  const cfg::PropertySetting* row = pro ? pro->setting.Row() : nullptr;
  // A record whose link is unset can still find its row by id; with no record or no row the
  // description is empty.
  if (!row && pro) row = FindPropertyRow(pro->id);
  ui::SetText(txt_des, row ? row->Des : std::string());
  // The text must be set before its height is measured. A text 40 high gives a background of 50
  // and a view of 130.
  txtBgRect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, txt_des->PreferredHeight() + 10);
  rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, txtBgRect->Height() + 80);
}

void BigPropertyView::Clear() {
  SingleViewBase::Clear();
  ui::PanelManager::Instance().CloseAllSingle(grid);
}

RUINCITY_VIEW(BigPropertyView)

}  // namespace state
