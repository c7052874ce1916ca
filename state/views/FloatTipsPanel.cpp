/*
 * Shows one item in a box at a given point: Init keeps the record and places the box, OnOpenIng
 * fills it, and Clear removes the item cell.
 */
#include "state/views/FloatTipsPanel.h"

#include "engine/LayoutBinder.h"
#include "state/views/ItemView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace state {

void FloatTipsPanel::Bind(engine::LayoutBinder& b) {
  ui::PanelBase::Bind(b);
  b.Required("trans_content", trans_content);
  b.Required("txt_label", txt_label);
  b.Required("txt_content", txt_content);
  b.Required("trans_itemGrid", trans_itemGrid);
}

void FloatTipsPanel::Init(const core::BoxedArray& args) {
  ui::PanelBase::Init(args);
  itemData = ItemArg(args, 0);
  const engine::Vec3* p = core::ArgAt<engine::Vec3>(args, 1);
  // Without a point the box goes to a default-built Vec3.
  contentPos = p ? *p : engine::Vec3{};
  trans_content->SetPosition(contentPos);
}

void FloatTipsPanel::OnOpenIng() {
  ui::PanelBase::OnOpenIng();
  AddSingle<ItemView>(trans_itemGrid, {core::BoxedValue(itemData)});
  // A null record or an id without a table row leaves both texts empty, while the item cell is
  // still added.
  const cfg::item::ItemSetting* row = itemData ? FindItemRow(itemData->settingId) : nullptr;
  ui::SetText(txt_label, row ? row->Name : std::string());
  ui::SetText(txt_content, row ? row->Des : std::string());
}

void FloatTipsPanel::Clear() {
  ui::PanelBase::Clear();
  ClearCertainParentAllSingle<ui::SingleViewBase>(trans_itemGrid);
}

RUINCITY_PANEL(FloatTipsPanel)

}  // namespace state
