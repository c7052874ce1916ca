#pragma once
// The selling screen (layer 2, from the pawnshop NPC, no arguments): every sellable knapsack slot
// with its unit value and today's selling percentage, the money held, one chosen slot (a whole
// stack of bottles or cans, else one unit) and what its sale pays. It sells through
// ShopManager::OnSellItem; after a sale the same slot is chosen again while it holds units, else
// the list is rebuilt. Closing after a sale writes a line to the activity log; during the
// opening story, with no child yet, closing plays the orphanage scene and offers the adoption.
#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "state/records/ItemData.h"
#include "ui/PanelBase.h"

#include <vector>

namespace state {

class SellItemView;

class SellPanel : public ui::PanelBase {
 public:
  std::vector<engine::Handle<SellItemView>> knapsackItemViewList;
  // The chosen knapsack slots (the knapsack's own records) and their chosen counts.
  List<Ptr<ItemData>> choosedItemList;
  List<int64_t> choosedItemNumList;
  bool sold = false;
  engine::Transform* grid = nullptr;
  engine::Transform* grid_curMoney = nullptr;
  engine::Transform* grid_totalPrice = nullptr;
  engine::Transform* priceGrid = nullptr;
  engine::Button* btn_sell = nullptr;
  engine::Button* btn_close = nullptr;
  engine::Button* btn_close2 = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void ShowCurMoney();
  void ShowAllKnapsackItem();
  void RefreshPriceShow();
  void OnChoosedItem(SellItemView* view);
  void SuccessSell();
  SellItemView* FindSellItemViewByItemData(const Ptr<ItemData>& data) const;
  // Raise or lower the chosen count of a cell's slot (by one, or to all / none).
  void OnAddItem(SellItemView* view, bool all);
  void OnDeItem(SellItemView* view, bool all);
  void Clear() override;
  void OnClose() override;

  // What a sale of the chosen slots would sell: new records with the slot's item, unique id and
  // fish weight, and the chosen count.
  List<Ptr<ItemData>> ChosenEntries() const;

 private:
  void CloseBeforeOpeningStory();
  static void OfferAdoption();
  int ChosenIndex(const ItemData* slot) const;
};

}  // namespace state
