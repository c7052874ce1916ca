#pragma once
// The city's shops and selling: the stock of the general store (NPC 10002, with a level that
// grows with the money spent there), of Karl's shop (10059) and of the black market (10003),
// every buy and selling price, and purchases and sales.
//
// Price arithmetic is single precision; a rounded value is rounded half to even from the float
// result, a plain conversion truncates. The price perks are read at each call; the shop-discount
// activity and the upgrade reduction are read when an entry is stocked, so stocked prices stay
// until the next restock.
#include <cstdint>

#include "config/rows/ItemSetting.h"
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace state {

class ShopManager : public core::CommonInstance<ShopManager>, public AccountHolder {
  friend class core::CommonInstance<ShopManager>;
  ShopManager() = default;

 public:
  // Caches the account and gives it an empty AllDailyFuLiShopData when it has none.
  void Init() override;

  // R(price * 1.2); with the buy-price perk R(R(price * 1.2) / 1.2).
  static int32_t BaseBuyPrice(int32_t price);
  // BaseBuyPrice of the row's Price; while activity 1 runs, R((1 - P * 0.01) * that).
  int32_t BuyPrice(const cfg::item::ItemSetting& row) const;
  // The upgrade reduction taken off every stocked price (type BuyItemUltraDe).
  int32_t BuyPriceUltraDe() const;
  // R(R(price * 0.8) / 1.2); with the sell-price perk R(that * 1.2).
  static int32_t ItemBasePrice(int32_t price);
  // The upgrade bonus added to each sold unit (type SellItemUltraAdd).
  int32_t SellPriceUltraAdd() const;
  // What the knapsack slot named by data.onlyId pays: its data.num units (calcTotal) or one unit,
  // with the upgrade bonus, talent 10046 and the day's selling percentage. 0 when that slot is
  // gone, holds another item or fewer than data.num units.
  int64_t CalcSingleItemPrice(ItemData& data, bool calcTotal) const;
  // The sum of CalcSingleItemPrice(entry, true) in list order.
  int64_t CalcItemPrice(const List<Ptr<ItemData>>& list) const;

  // Redraws every selling percentage and restocks the general store; posts BrushShop.
  void BrushShop();
  // Restocks Karl's shop: its must rows, then weighted draws up to five; posts BrushShop.
  void BrushDuYaShop();
  // Restocks the black market from every shop row, up to six (ten with talent 10043), half of
  // them discounted, prices rising over the first 30 days; posts nothing.
  void BrushHeiShiShop();

  // Buys num units of a stock entry of the NPC and posts OnBuyItem with the entry (a
  // Ptr<ShopItem>); a count below 1 is refused. The records are held for the whole call: a level
  // rise restocks the general store, and an entry bought from a copied cart stays valid.
  void OnBuyItem(Ptr<NPCData> npc, Ptr<ShopItem> entry, int32_t num);
  // Sells the knapsack slots the entries name (onlyId, with num units of settingId). An entry
  // whose slot does not hold it is neither paid nor removed (logged); posts SellItem when
  // something was sold.
  void OnSellItem(const List<Ptr<ItemData>>& list);

 private:
  // The slot named by entry.onlyId when it still holds entry.num units of entry.settingId
  // beyond `claimed` (and, for a stacking item, is the first slot of the id); else null.
  Ptr<ItemData> SlotFor(const ItemData& entry, int64_t claimed = 0) const;
  // Karl's shop and the general store: max(BuyPrice - BuyPriceUltraDe, 1).
  int64_t StockedPrice(const cfg::item::ItemSetting& row) const;
};

}  // namespace state
