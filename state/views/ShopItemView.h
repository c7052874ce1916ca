#pragma once
// One stock line of the shop screen: [the line's own item record (item id, units still
// available), the stock entry, the shop NPC, the shop panel]. Icon, name, the unit price, the
// available units and the black market's discount; +1 and +10 move units into the cart.
#include <string>

#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/Handle.h"
#include "engine/Text.h"
#include "state/records/NPCData.h"
#include "state/records/ShopItem.h"
#include "state/views/ItemView.h"

namespace state {

class ShopPanel;

class ShopItemView : public ItemView {
 public:
  Ptr<ShopItem> shopItem;
  Ptr<NPCData> npc;
  engine::Handle<ShopPanel> shopPanel;
  const cfg::item::ItemSetting* itemSetting = nullptr;
  engine::Text* txt_price = nullptr;
  engine::Text* txt_num = nullptr;
  engine::Text* txt_disCount = nullptr;
  engine::Button* btn_add = nullptr;
  engine::Button* btn_add10 = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void RefreshShow() override;
  virtual void ShowDiscount();
  void OnBuyItem(const core::BoxedArray& args);

  // "-35%" for a discount d with 0 < d < 10 (tenths of the full price), else "".
  static std::string DiscountText(float discount);
};

}  // namespace state
