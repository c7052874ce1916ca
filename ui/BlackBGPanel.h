#pragma once
// The plain black background put under location screens drawn on layer 1; its asset is all of it.
#include "ui/PanelBase.h"

namespace ui {

class BlackBGPanel : public PanelBase {};

}  // namespace ui
