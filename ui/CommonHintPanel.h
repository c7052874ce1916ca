#pragma once
// A confirmation with OK and Cancel: [HintData]. The pressed button's callback runs, then the
// panel closes. An empty caption shows the default ("确定", "取消").
#include "engine/Button.h"
#include "ui/HintPanelBase.h"

namespace ui {

class CommonHintPanel : public HintPanelBase {
 public:
  engine::Button* btn_cancel = nullptr;

  CommonHintPanel() : HintPanelBase(CaptionRule::DefaultWhenEmpty) {}
  void Bind(engine::LayoutBinder& b) override;

  void RegisterBtnClick() override;
  void ShowDetail() override;
  void OnCancelClick();
};

}  // namespace ui
