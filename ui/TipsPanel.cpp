/*
 * Binds the base first, because the fallback block area is the box bound there.
 */
#include "ui/TipsPanel.h"

namespace ui {

void TipsPanel::Bind(engine::LayoutBinder& b) {
  TextTipPanel::Bind(b);
  if (!blockParent) blockParent = trans_content;
}

RUINCITY_PANEL(TipsPanel)

}  // namespace ui
