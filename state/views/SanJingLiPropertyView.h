#pragma once
// The energy or sanity cell: the base cell and, while the value is low, the warning
// "<name>过低，属性表现-25%".
#include "state/views/SinglePropertyView.h"

namespace state {

class SanJingLiPropertyView : public SinglePropertyView {
 public:
  engine::Text* txt_low = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void RefreshShow() override;
};

}  // namespace state
