/*
 * Shows one stock line and passes its +1 and +10 clicks to the shop panel, which moves the units
 * and refreshes the cells. The cart line derives from it and replaces ShowDiscount, which
 * RefreshShow calls last.
 */
#include "state/views/ShopItemView.h"

#include "core/Rounding.h"
#include "engine/LayoutBinder.h"
#include "state/views/ReadyToBuyShopItemView.h"
#include "state/views/ShopPanel.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

std::string ShopItemView::DiscountText(float discount) {
  if (!(discount > 0 && discount < 10)) return std::string();
  // A discount of 6.5 gives (10 - 6.5) * 10 = 35 and the text "-35%"; 0 or 10 gives no text.
  return "-" + std::to_string(core::Rounding::ToInt32AwayFromZero((10.f - discount) * 10.f)) + "%";
}

void ShopItemView::Bind(engine::LayoutBinder& b) {
  ItemView::Bind(b);
  b.Required("txt_price", txt_price);
  b.Required("txt_num", txt_num);
  b.Required("txt_disCount", txt_disCount);
  b.Required("btn_add", btn_add);
  b.Required("btn_add10", btn_add10);
}

void ShopItemView::Init(const core::BoxedArray& args) {
  ItemView::Init(args);
  const Ptr<ShopItem>* entry = core::ArgAt<Ptr<ShopItem>>(args, 1);
  shopItem = entry ? *entry : nullptr;
  const Ptr<NPCData>* owner = core::ArgAt<Ptr<NPCData>>(args, 2);
  npc = owner ? *owner : nullptr;
  ShopPanel* const* panel = core::ArgAt<ShopPanel*>(args, 3);
  shopPanel = panel ? *panel : nullptr;
  itemSetting = setting;
  RegisterEvent(core::TheEventType::OnBuyItem, this, &ShopItemView::OnBuyItem);
  // The cart line shares this Init, so the runtime type tells the panel which limit to apply: the
  // units left in the stock cell, or the entry's remainNum.
  const bool leftItem = dynamic_cast<ReadyToBuyShopItemView*>(this) == nullptr;
  addBtnListener(btn_add, [this, leftItem] {
    if (ShopPanel* p = shopPanel.Get()) p->OnAddItem(this, 1, leftItem);
  });
  addBtnListener(btn_add10, [this, leftItem] {
    if (ShopPanel* p = shopPanel.Get()) p->OnAddItem(this, 10, leftItem);
  });
}

void ShopItemView::OnOpenIng() {
  ItemView::OnOpenIng();
  ui::SetText(txt_price, shopItem ? std::to_string(shopItem->price) : std::string());
}

// Repaints the count and discount; the unit price is set in OnOpenIng and not here.
void ShopItemView::OnBuyItem(const core::BoxedArray& /*args*/) { RefreshShow(); }

void ShopItemView::RefreshShow() {
  ItemView::RefreshShow();
  ui::SetText(txt_num, std::to_string(data ? data->num : 0));
  ShowDiscount();
}

void ShopItemView::ShowDiscount() { ui::SetText(txt_disCount, shopItem ? DiscountText(shopItem->discount) : ""); }

RUINCITY_VIEW(ShopItemView)

}  // namespace state
