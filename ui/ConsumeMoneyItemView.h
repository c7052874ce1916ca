#pragma once
// A cost cell: a counted item cell with nothing of its own.
#include "ui/WithCountItemView.h"

namespace ui {

class ConsumeMoneyItemView : public WithCountItemView {};

}  // namespace ui
