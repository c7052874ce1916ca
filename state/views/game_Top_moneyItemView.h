#pragma once
// The top bar's money cell: the counted item cell on its own asset.
#include "state/views/WithCountItemView.h"

namespace state {

class game_Top_moneyItemView : public WithCountItemView {};

}  // namespace state
