#pragma once
// The choice of how to end the day: sleep or search. Both buttons reach EndDayManager.EndToday,
// which does nothing; nothing opens this panel.
#include "engine/Button.h"
#include "ui/PanelBase.h"

namespace state {

class EndDayChoosePanel : public ui::PanelBase {
 public:
  engine::Button* btn_sleep = nullptr;
  engine::Button* btn_search = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void OnOpenIng() override;
};

}  // namespace state
