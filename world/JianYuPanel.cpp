/*
 * Registers this panel type; how it works is wholly SingleScenePanel's.
 */
#include "world/JianYuPanel.h"

#include "ui/UiKindRegistry.h"

namespace world {

RUINCITY_PANEL(JianYuPanel)

}  // namespace world
