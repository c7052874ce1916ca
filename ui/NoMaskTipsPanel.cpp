#include "ui/NoMaskTipsPanel.h"

namespace ui {

RUINCITY_PANEL(NoMaskTipsPanel)

}  // namespace ui
