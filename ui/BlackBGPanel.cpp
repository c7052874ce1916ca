/*
 * Enters the panel in the UI registry; its behaviour comes from PanelBase.
 */
#include "ui/BlackBGPanel.h"

#include "ui/UiKindRegistry.h"

namespace ui {

RUINCITY_PANEL(BlackBGPanel)

}  // namespace ui
