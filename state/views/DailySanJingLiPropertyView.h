#pragma once
// An energy or sanity line with the day's change: [property record, the change (int)]. The
// energy and sanity cell, then the change ("+5", "-5", "0").
#include "engine/Text.h"
#include "state/views/SanJingLiPropertyView.h"

namespace state {

class DailySanJingLiPropertyView : public SanJingLiPropertyView {
 public:
  engine::Text* txt_addNum = nullptr;
  int32_t change = 0;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void RefreshShow() override;
};

}  // namespace state
