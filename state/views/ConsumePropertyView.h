#pragma once
// A property cost: "-<cost>" in green while the player's current value covers it, else red.
#include "state/views/SinglePropertyView.h"

namespace state {

class ConsumePropertyView : public SinglePropertyView {
 public:
  static constexpr engine::Color kEnough{0, 1, 0, 1};
  static constexpr engine::Color kShort{1, 0, 0, 1};

  void RefreshShow() override;
};

}  // namespace state
