#pragma once
// The daily result's money line: [money slot, the day's change (int)]. The counted cell, then the
// change ("+120", "-30", "0").
#include "engine/Text.h"
#include "state/views/WithCountItemView.h"

namespace state {

class DailyChangeItemView : public WithCountItemView {
 public:
  engine::Text* txt_addNum = nullptr;
  int32_t change = 0;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void RefreshShow() override;
};

}  // namespace state
