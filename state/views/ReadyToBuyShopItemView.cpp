/*
 * Prices one cart line and shows the total; its two minus buttons go to the shop panel's OnDeItem,
 * which changes the count.
 */
#include "state/views/ReadyToBuyShopItemView.h"

#include <limits>

#include "engine/LayoutBinder.h"
#include "state/views/ShopPanel.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void ReadyToBuyShopItemView::Bind(engine::LayoutBinder& b) {
  ShopItemView::Bind(b);
  b.Required("btn_de", btn_de);
  b.Required("btn_de10", btn_de10);
}

void ReadyToBuyShopItemView::Init(const core::BoxedArray& args) {
  ShopItemView::Init(args);
  addBtnListener(btn_de, [this] {
    if (ShopPanel* p = shopPanel.Get()) p->OnDeItem(this, 1);
  });
  addBtnListener(btn_de10, [this] {
    if (ShopPanel* p = shopPanel.Get()) p->OnDeItem(this, 10);
  });
}

int64_t ReadyToBuyShopItemView::LineTotal() const {
  if (!shopItem || !data) return 0;
  int64_t total = 0;
  // Pins to the maximum on overflow, so a huge line cannot wrap to a small price.
  if (__builtin_mul_overflow(shopItem->price, data->num, &total)) return std::numeric_limits<int64_t>::max();
  return total;
}

void ReadyToBuyShopItemView::ShowDiscount() {
  const std::string total = std::to_string(LineTotal());
  // Three units at 40 read "120"; with a discount of 6 the text gains "-40%" in brackets.
  const std::string off = shopItem ? DiscountText(shopItem->discount) : std::string();
  ui::SetText(txt_disCount, off.empty() ? total : total + "（" + off + ")");
}

RUINCITY_VIEW(ReadyToBuyShopItemView)

}  // namespace state
