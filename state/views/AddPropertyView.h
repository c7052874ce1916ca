#pragma once
// A property cell showing a change as a signed number ("+3", "-2", "0"), never shortened.
#include "state/views/SinglePropertyView.h"

namespace state {

class AddPropertyView : public SinglePropertyView {
 public:
  void RefreshShow() override;
};

}  // namespace state
