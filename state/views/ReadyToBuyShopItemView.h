#pragma once
// One cart line of the shop screen: the stock line's cell with −1 and −10, showing the line's
// total instead of the discount ("120", or "120（-40%)" from the black market).
#include "engine/Button.h"
#include "state/views/ShopItemView.h"

namespace state {

class ReadyToBuyShopItemView : public ShopItemView {
 public:
  engine::Button* btn_de = nullptr;
  engine::Button* btn_de10 = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void ShowDiscount() override;
  // The unit price times the line's units (64-bit, saturating).
  int64_t LineTotal() const;
};

}  // namespace state
