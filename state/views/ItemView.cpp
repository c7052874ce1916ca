/*
 * Provides the shared item cell and the argument and table lookups that other item views and
 * panels use. Init stores the record and its row and attaches the click; RefreshShow then draws
 * from both, skipping the elements the layout lacks. Derived cells change the click or the drawing
 * by overriding RegisterBtnFunction and RefreshShow.
 */
#include "state/views/ItemView.h"

#include "config/DataTable.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

Ptr<ItemData> ItemArg(const core::BoxedArray& args, size_t index) {
  const Ptr<ItemData>* item = core::ArgAt<Ptr<ItemData>>(args, index);
  return item ? *item : nullptr;
}

List<Ptr<ItemData>> ItemListArg(const core::BoxedArray& args, size_t index) {
  const List<Ptr<ItemData>>* list = core::ArgAt<List<Ptr<ItemData>>>(args, index);
  return list ? *list : List<Ptr<ItemData>>{};
}

const cfg::item::ItemSetting* FindItemRow(int32_t settingId) {
  return cfg::DataTable::table ? cfg::DataTable::table->TbItem().GetOrDefault(settingId) : nullptr;
}

void ItemView::Bind(engine::LayoutBinder& b) {
  b.Optional("bg", bg);
  b.Optional("icon", icon);
  b.Optional("txt_name", txt_name);
  b.Optional("trans_naiJiu", trans_naiJiu);
  b.Optional("bar_naiJiu", bar_naiJiu);
  b.Optional("btn", btn);
}

void ItemView::Init(const core::BoxedArray& args) {
  data = ItemArg(args, 0);
  setting = nullptr;
  if (data) {
    setting = FindItemRow(data->settingId);
    if (!setting) engine::log::Error("{}: no item row for id {}", TypeName(), data->settingId);
  }
  type = setting ? int32_t(setting->Type) : 0;
  // The call is virtual, so a derived cell's own click handler is attached here, with data,
  // setting and type already filled in.
  RegisterBtnFunction();
}

void ItemView::RegisterBtnFunction() {
  if (!btn) return;
  addBtnListener(btn, [this] {
    ui::PanelManager& pm = ui::PanelManager::Instance();
    pm.OpenPanel("ItemTipsPanel", pm.trans_layer4, {core::BoxedValue(data)});
  });
}

void ItemView::RefreshShow() {
  if (icon) icon->SetSpritePath(setting ? "icon/item/" + setting->Icon : std::string());
  if (txt_name) ui::SetText(txt_name, setting ? setting->Name : std::string());
  bool durable = data && data->maxNaiJiu > 0;
  if (trans_naiJiu) trans_naiJiu->gameObject().SetActive(durable);
  // The casts keep the fraction: 30 of 120 fills 0.25, where integer division would give 0. The
  // durable check keeps the divisor above 0.
  if (durable && bar_naiJiu) bar_naiJiu->SetFillAmount(float(data->naiJiu) / float(data->maxNaiJiu));
}

RUINCITY_VIEW(ItemView)

}  // namespace state
