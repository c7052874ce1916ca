#pragma once
// The knapsack screen (layer 2): a grid of the held items beside the selected item's pane (a
// large cell, its name and tooltip text, and the use and cut buttons). It keeps no data of its
// own: the grid is rebuilt from the knapsack when it opens and whenever a slot appears or goes
// (then the first item is selected), and a count change refreshes the cells of that slot only.
// Items whose row is HideInKnapsack never show.
#include "config/enums/ItemTagType.h"
#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/Handle.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/views/KnapsackItemView.h"
#include "ui/PanelBase.h"

#include <vector>

namespace state {

class KnapsackPanel : public ui::PanelBase {
 public:
  engine::Transform* trans_grid = nullptr;
  std::vector<engine::Handle<KnapsackItemView>> viewList;
  engine::Handle<KnapsackItemView> choosedItemView;
  engine::Transform* grid_choosedItem = nullptr;
  engine::Text* txt_choosedItemName = nullptr;
  engine::Text* txt_choosedItemDes = nullptr;
  engine::Button* btn_use = nullptr;
  engine::Button* btn_killFish = nullptr;
  cfg::ItemTagType curShowType = cfg::ItemTagType::None;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void ShowItems();
  void OnChoosedItem(KnapsackItemView* view);
  void OnLoseItem(const core::BoxedArray& args);
  void OnGetItem(const core::BoxedArray& args);
  void Clear() override;

 private:
  // Refreshes the cells showing the slot; false when none does.
  bool RefreshCellsOf(uint64_t onlyId);
  void CloseChoosedItem();
};

}  // namespace state
