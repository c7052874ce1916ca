/*
 * Registers this panel type and adds nothing to SingleScenePanel's behaviour.
 */
#include "world/HuoCheZhanPanel.h"

#include "ui/UiKindRegistry.h"

namespace world {

RUINCITY_PANEL(HuoCheZhanPanel)

}  // namespace world
