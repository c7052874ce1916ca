#pragma once
// The base property cell on its own asset: the top bar's property cell.
#include "state/views/SinglePropertyView.h"

namespace state {

class TopPropertyView : public SinglePropertyView {};

}  // namespace state
