/*
 * Registers the counted item cell under a view type of its own.
 */
#include "state/views/game_Top_moneyItemView.h"

#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

RUINCITY_VIEW(game_Top_moneyItemView)

}  // namespace state
