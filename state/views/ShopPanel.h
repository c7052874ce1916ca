#pragma once
// The screen of one shop NPC: [the shop NPC's record]. The stock on the left, the cart on the
// right (+1/+10 move units in, −1/−10 back out), the cart's total and one button that buys the
// whole cart; the general store (NPC 10002) also shows its level and experience bar. Each line
// carries its own item record, matched by item id: one line per item on each side. Every
// purchase and every restock rebuild both sides and empty the cart. All buying goes through
// ShopManager::OnBuyItem.
#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/NPCData.h"
#include "ui/PanelBase.h"

#include <vector>

namespace state {

class ShopItemView;
class ReadyToBuyShopItemView;

class ShopPanel : public ui::PanelBase {
 public:
  Ptr<NPCData> npc;
  std::vector<engine::Handle<ShopItemView>> candidateShopItemViewList;
  std::vector<engine::Handle<ReadyToBuyShopItemView>> readyToBuyShopItemViewList;
  engine::Transform* grid = nullptr;
  engine::Transform* grid_readyToBuyShopItem = nullptr;
  engine::Transform* grid_totalPrice = nullptr;
  engine::GameObject* obj_shopLevel = nullptr;
  engine::Image* img_shopExpBar = nullptr;
  engine::Text* txt_shopLevel = nullptr;
  engine::Text* txt_exp = nullptr;
  engine::Button* btn_close = nullptr;
  engine::Button* btn_buyAll = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void RefreshShow();
  void RefreshExpShow();
  void RefreshPriceShow();
  void OnAddItem(ShopItemView* view, int num, bool leftItem);
  void OnDeItem(ShopItemView* view, int num);
  void OnBuyItem(const core::BoxedArray& args);
  void BuyAll();
  void ShowDialog() {}
  void Clear() override;

  // The cart's total: the sum of line count x unit price (64-bit, saturating).
  int64_t CartTotal() const;
  ShopItemView* FindStockView(int32_t itemId) const;
  ReadyToBuyShopItemView* FindCartLine(int32_t itemId) const;

 private:
  ShopItemView* AddStockView(int32_t itemId, int64_t num, const Ptr<ShopItem>& entry);
  // Closes a line this panel opened and forgets it.
  void CloseLine(ui::SingleViewBase* view);
  void ClearLists();
};

}  // namespace state
