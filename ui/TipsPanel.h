#pragma once
// A tip bubble: [text, 2D point in world units]. Sized to its text, placed at the point and kept
// inside the view; closes on a release outside its box.
#include "ui/EmptyClosePanel.h"
#include "ui/TextTipPanel.h"

namespace ui {

class TipsPanel : public TextTipPanel<EmptyClosePanel> {
 public:
  // The box is the block area unless the layout names another.
  void Bind(engine::LayoutBinder& b) override;
};

}  // namespace ui
