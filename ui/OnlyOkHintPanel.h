#pragma once
// A message with one OK button: [HintData]. OK runs the callback, then closes the panel.
#include "engine/Button.h"
#include "engine/Text.h"
#include "ui/HintData.h"
#include "ui/PanelBase.h"

namespace ui {

class OnlyOkHintPanel : public PanelBase {
 public:
  HintData hintData;
  engine::Button* btn_ok = nullptr;
  engine::Text* txt_content = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;

  void RegisterBtnClick();
  void ShowDetail();
  void OnOkClick();
};

}  // namespace ui
