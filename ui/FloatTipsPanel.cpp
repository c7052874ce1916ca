/*
 * Shows one item in a floating tip at a given point. Init keeps the boxed item and places the
 * content, OnOpenIng adds the item cell and fills in name and description, and Clear takes the
 * cells out again.
 */
#include "ui/FloatTipsPanel.h"

#include "engine/LayoutBinder.h"
#include "ui/ItemView.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace ui {

void FloatTipsPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("trans_content", trans_content);
  b.Required("txt_label", txt_label);
  b.Required("txt_content", txt_content);
  b.Required("trans_itemGrid", trans_itemGrid);
}

void FloatTipsPanel::Init(const core::BoxedArray& args) {
  // Calls the virtual Clear, so cells of an earlier showing go before the new item is stored.
  PanelBase::Init(args);
  itemData = args.empty() ? core::BoxedValue{} : args[0];
  const engine::Vec3* p = core::ArgAt<engine::Vec3>(args, 1);
  contentPos = p ? *p : engine::Vec3{};
  trans_content->SetPosition(contentPos);
}

void FloatTipsPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  AddSingle<ItemView>(trans_itemGrid, {itemData});
  // Stays empty for an unreadable record or an id without a row; both texts are then blank.
  std::optional<ItemLook> look;
  if (auto r = UiHooks::Get().ReadItem(itemData)) look = UiHooks::Get().FindItem(r->settingId);
  SetText(txt_label, look ? look->name : std::string());
  SetText(txt_content, look ? look->des : std::string());
}

void FloatTipsPanel::Clear() {
  PanelBase::Clear();
  ClearCertainParentAllSingle<SingleViewBase>(trans_itemGrid);
}

RUINCITY_PANEL(FloatTipsPanel)

}  // namespace ui
