#pragma once
// A message with one OK button: [HintData]. OK runs the callback, then closes the panel. A
// caption that is empty or white space only shows "确定".
#include "ui/HintPanelBase.h"

namespace ui {

class OnlyOkHintPanel : public HintPanelBase {
 public:
  OnlyOkHintPanel() : HintPanelBase(CaptionRule::DefaultWhenBlank) {}
};

}  // namespace ui
