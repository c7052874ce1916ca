/*
 * Registers the frameless property row, which takes all its behaviour from the base cell.
 */
#include "state/views/NoKuangPropertyView.h"

#include "ui/UiKindRegistry.h"

namespace state {

RUINCITY_VIEW(NoKuangPropertyView)

}  // namespace state
