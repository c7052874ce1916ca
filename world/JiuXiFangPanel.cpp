/*
 * Registers this panel type, which takes everything else from SingleScenePanel.
 */
#include "world/JiuXiFangPanel.h"

#include "ui/UiKindRegistry.h"

namespace world {

RUINCITY_PANEL(JiuXiFangPanel)

}  // namespace world
