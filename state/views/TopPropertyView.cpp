/*
 * Registers the inherited property cell under a view type of its own.
 */
#include "state/views/TopPropertyView.h"

#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

RUINCITY_VIEW(TopPropertyView)

}  // namespace state
