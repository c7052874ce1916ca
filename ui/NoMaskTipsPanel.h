#pragma once
// A tip bubble without a closing rule of its own: [text, 2D point]; its opener closes it.
#include "ui/PanelBase.h"
#include "ui/TextTipPanel.h"

namespace ui {

class NoMaskTipsPanel : public TextTipPanel<PanelBase> {};

}  // namespace ui
