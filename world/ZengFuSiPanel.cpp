/*
 * Registers the panel; SingleScenePanel supplies all of its scene behaviour.
 */
#include "world/ZengFuSiPanel.h"

#include "ui/UiKindRegistry.h"

namespace world {

RUINCITY_PANEL(ZengFuSiPanel)

}  // namespace world
