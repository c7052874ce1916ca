#pragma once
// A cost cell: a counted item cell with nothing of its own.
#include "state/views/WithCountItemView.h"

namespace state {

class ConsumeMoneyItemView : public WithCountItemView {};

}  // namespace state
