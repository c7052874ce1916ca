#pragma once
// One sellable knapsack slot of the selling screen: [the knapsack slot, the selling panel]. Icon,
// name, the held count, the value of one unit today and today's selling percentage; a click
// chooses it, `obj_choose` marks the chosen cell.
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "state/views/ItemView.h"

#include <string>

namespace state {

class SellPanel;

class SellItemView : public ItemView {
 public:
  static constexpr engine::Color kDearer{0, 1, 0, 1};
  static constexpr engine::Color kPlain{1, 1, 1, 1};

  engine::Handle<SellPanel> parentPanel;
  bool choosed = false;
  engine::Button* btn_bigBtn = nullptr;
  engine::Text* txt_num = nullptr;
  engine::Text* txt_price = nullptr;
  engine::Text* txt_discount = nullptr;
  engine::Text* txt_choosedNum = nullptr;
  engine::GameObject* obj_choose = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void Clear() override;
  void RefreshShow() override;
  void OnChoose(bool choose);
  void RefreshChoosedNumShow(int64_t num);

  // The percentage text of a selling percentage q: "+20%" above 100, "-20%" below, "" at 100
  // and for an item without one.
  static std::string DiscountText(const int32_t* percentage);
  static engine::Color DiscountColour(const int32_t* percentage);
};

}  // namespace state
