/*
 * Hands NanMinYingPanel to the panel macro; its behaviour is all inherited.
 */
#include "world/NanMinYingPanel.h"

#include "ui/UiKindRegistry.h"

namespace world {

RUINCITY_PANEL(NanMinYingPanel)

}  // namespace world
