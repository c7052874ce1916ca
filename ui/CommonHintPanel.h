#pragma once
// A confirmation with OK and Cancel: [HintData]. The pressed button's callback runs, then the
// panel closes.
#include "engine/Button.h"
#include "engine/Text.h"
#include "ui/HintData.h"
#include "ui/PanelBase.h"

namespace ui {

class CommonHintPanel : public PanelBase {
 public:
  HintData hintData;
  engine::Button* btn_ok = nullptr;
  engine::Button* btn_cancel = nullptr;
  engine::Text* txt_content = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;

  void RegisterBtnClick();
  void ShowDetail();
  void OnOkClick();
  void OnCancelClick();
};

}  // namespace ui
