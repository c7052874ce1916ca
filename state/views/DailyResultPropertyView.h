#pragma once
// One property line of the daily result: [a record holding the day's change of the property].
// The base cell, then the name and the change ("+5", "-5", "0").
#include "state/views/SinglePropertyView.h"

namespace state {

class DailyResultPropertyView : public SinglePropertyView {
 public:
  void RefreshShow() override;
};

// A change as the daily result writes it: a leading "+" above 0.
std::string SignedChange(int64_t change);

}  // namespace state
