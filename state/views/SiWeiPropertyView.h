#pragma once
// A thinking-ability cell: the base cell, the grade ("F+") and what the next grade needs
// ("还差50"); the bar fills to value / (2 x need), full past the last grade.
#include "state/views/SinglePropertyView.h"

namespace state {

class SiWeiPropertyView : public SinglePropertyView {
 public:
  engine::Text* txt_levelStr = nullptr;
  engine::Text* txt_nextLvNeed = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void RefreshShow() override;
  void RefreshBarShow() override;
};

}  // namespace state
