/*
 * Fills a tip with award cells, fits its box to them and places it. Each opening step needs the
 * one before: the cells decide the grid's size, the grid decides the box's size, and the placement
 * works on the finished box.
 */
#include "state/views/AwardTipsPanel.h"

#include "engine/LayoutBinder.h"
#include "engine/Scene.h"
#include "state/views/AwardItemView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace state {

void AwardTipsPanel::Bind(engine::LayoutBinder& b) {
  ui::EmptyClosePanel::Bind(b);
  b.Required("trans_content", trans_content);
  // A block parent that is already set is kept.
  if (!blockParent) blockParent = trans_content;
  b.Required("grid", grid);
}

void AwardTipsPanel::Init(const core::BoxedArray& args) {
  ui::EmptyClosePanel::Init(args);
  itemList = ItemListArg(args, 0);
  const engine::Vec2* p = core::ArgAt<engine::Vec2>(args, 1);
  // Without a point argument the position is reset, so none is left from an earlier opening.
  contentPos = p ? *p : engine::Vec2{};
}

void AwardTipsPanel::OnOpenIng() {
  ShowDetail();
  SetHeight();
  ShowPos();
  ui::EmptyClosePanel::OnOpenIng();
}

void AwardTipsPanel::ShowDetail() {
  // Clearing first keeps a repeated call from showing the cells twice.
  ClearCertainParentAllSingle<ui::SingleViewBase>(grid);
  for (const Ptr<ItemData>& item : itemList) AddSingle<AwardItemView>(grid, {core::BoxedValue(item)});
}

void AwardTipsPanel::SetHeight() {
  if (!trans_content || !grid) return;
  GetScene().RunLayout();  // the grid sizes itself to its cells
  trans_content->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, grid->Width());
  trans_content->SetSizeWithCurrentAnchors(engine::Axis::Vertical, grid->Height());
}

void AwardTipsPanel::ShowPos() { ShowPosInView(trans_content); }

void AwardTipsPanel::Clear() {
  ui::EmptyClosePanel::Clear();
  ClearCertainParentAllSingle<ui::SingleViewBase>(grid);
}

RUINCITY_PANEL(AwardTipsPanel)

}  // namespace state
