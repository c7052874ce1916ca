/*
 * Registers the panel; its scene behaviour is inherited whole from SingleScenePanel.
 */
#include "world/ZaiMinQuPanel.h"

#include "ui/UiKindRegistry.h"

namespace world {

RUINCITY_PANEL(ZaiMinQuPanel)

}  // namespace world
