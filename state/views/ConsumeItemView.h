#pragma once
// An item cost: [item record with the needed count]. The counted cell, its count "needed/held"
// in green while the knapsack holds enough, else red.
#include "state/views/WithCountItemView.h"

namespace state {

class ConsumeItemView : public WithCountItemView {
 public:
  static constexpr engine::Color kEnough{0, 1, 0, 1};
  static constexpr engine::Color kShort{1, 0, 0, 1};

  void RefreshShow() override;
};

}  // namespace state
