/*
 * Registers this panel type; its behaviour is all inherited from SingleScenePanel.
 */
#include "world/HongZhaQuPanel.h"

#include "ui/UiKindRegistry.h"

namespace world {

RUINCITY_PANEL(HongZhaQuPanel)

}  // namespace world
