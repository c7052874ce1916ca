#pragma once
// A cell of the knapsack grid: [knapsack slot, the knapsack panel]. Icon, name and count; a click
// selects it in the panel (it never opens the item tip); `obj_choose` marks the selected cell.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Text.h"
#include "state/views/ItemView.h"

namespace state {

class KnapsackPanel;

class KnapsackItemView : public ItemView {
 public:
  engine::Text* txt_num = nullptr;
  engine::GameObject* obj_choose = nullptr;
  engine::Handle<KnapsackPanel> parentPanel;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void RegisterBtnFunction() override;
  void RefreshShow() override;
  void OnChoose(bool choose);
  void Clear() override;
};

}  // namespace state
