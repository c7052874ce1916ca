/*
 * Shows a small award list whose frame is fitted to its cells. Init stores the items and position;
 * opening then fills the grid, measures it and places the frame, in that order because the size
 * depends on the cells.
 */
#include "ui/AwardTipsPanel.h"

#include "engine/LayoutBinder.h"
#include "engine/Scene.h"
#include "ui/AwardItemView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace ui {

void AwardTipsPanel::Bind(engine::LayoutBinder& b) {
  EmptyClosePanel::Bind(b);
  b.Required("trans_content", trans_content);
  // The base class tried the same fallback before trans_content was bound on the line above, so it
  // is repeated here.
  if (!blockParent) blockParent = trans_content;
  b.Required("grid", grid);
}

void AwardTipsPanel::Init(const core::BoxedArray& args) {
  EmptyClosePanel::Init(args);
  itemList = args.empty() ? std::vector<core::BoxedValue>{} : UiHooks::Get().ReadItemList(args[0]);
  const engine::Vec2* p = core::ArgAt<engine::Vec2>(args, 1);
  // A missing position becomes the zero vector and does not keep the previous one.
  contentPos = p ? *p : engine::Vec2{};
}

void AwardTipsPanel::OnOpenIng() {
  ShowDetail();
  SetHeight();
  ShowPos();
  EmptyClosePanel::OnOpenIng();
}

void AwardTipsPanel::ShowDetail() {
  // Old cells go first, so calling this again does not add duplicates.
  ClearCertainParentAllSingle<SingleViewBase>(grid);
  for (const core::BoxedValue& item : itemList) AddSingle<AwardItemView>(grid, {item});
}

void AwardTipsPanel::SetHeight() {
  if (!trans_content || !grid) return;
  GetScene().RunLayout();  // the grid sizes itself to its cells
  trans_content->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, grid->Width());
  trans_content->SetSizeWithCurrentAnchors(engine::Axis::Vertical, grid->Height());
}

void AwardTipsPanel::ShowPos() { ShowPosInView(trans_content); }

void AwardTipsPanel::Clear() {
  EmptyClosePanel::Clear();
  ClearCertainParentAllSingle<SingleViewBase>(grid);
}

RUINCITY_PANEL(AwardTipsPanel)

}  // namespace ui
