/*
 * Draws an item cell from a boxed record. Init stores the record, looks up its table row and wires
 * the click, while RefreshShow reads the record again and updates whichever elements the layout
 * has.
 */
#include "ui/ItemView.h"

#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace ui {

void ItemView::Bind(engine::LayoutBinder& b) {
  b.Optional("icon", icon);
  b.Optional("txt_name", txt_name);
  b.Optional("trans_naiJiu", trans_naiJiu);
  b.Optional("bar_naiJiu", bar_naiJiu);
  b.Optional("btn", btn);
}

std::optional<ItemRef> ItemView::Record() const { return UiHooks::Get().ReadItem(data); }

void ItemView::Init(const core::BoxedArray& args) {
  data = args.empty() ? core::BoxedValue{} : args[0];
  // A reused cell must not keep the row of its previous item when the new record is unreadable.
  setting.reset();
  if (auto r = Record()) {
    setting = UiHooks::Get().FindItem(r->settingId);
    if (!setting) engine::log::Error("{}: no item row for id {}", TypeName(), r->settingId);
  }
  RegisterBtnFunction();
}

void ItemView::RegisterBtnFunction() {
  if (!btn) return;
  addBtnListener(btn, [this] {
    PanelManager& pm = PanelManager::Instance();
    pm.OpenPanel("ItemTipsPanel", pm.trans_layer4, {data});
  });
}

void ItemView::RefreshShow() {
  if (icon) icon->SetSpritePath(setting ? "icon/item/" + setting->icon : std::string());
  if (txt_name) SetText(txt_name, setting ? setting->name : std::string());
  auto r = Record();
  // Also guards the division below: 30 of 120 fills the bar to 0.25, while a maximum of 0 hides
  // the durability element.
  bool durable = r && r->maxNaiJiu > 0;
  if (trans_naiJiu) trans_naiJiu->gameObject().SetActive(durable);
  if (durable && bar_naiJiu) bar_naiJiu->SetFillAmount(float(r->naiJiu) / float(r->maxNaiJiu));
}

RUINCITY_VIEW(ItemView)

}  // namespace ui
