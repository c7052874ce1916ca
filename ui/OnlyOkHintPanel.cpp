#include "ui/OnlyOkHintPanel.h"

namespace ui {

RUINCITY_PANEL(OnlyOkHintPanel)

}  // namespace ui
