/*
 * Registers this panel type; SingleScenePanel supplies all of its behaviour.
 */
#include "world/JunYingPanel.h"

#include "ui/UiKindRegistry.h"

namespace world {

RUINCITY_PANEL(JunYingPanel)

}  // namespace world
