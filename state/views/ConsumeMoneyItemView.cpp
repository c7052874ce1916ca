/*
 * Holds only the view macro of a cell that inherits all its behaviour.
 */
#include "state/views/ConsumeMoneyItemView.h"

#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

RUINCITY_VIEW(ConsumeMoneyItemView)

}  // namespace state
