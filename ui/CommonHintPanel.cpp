/*
 * Adds a cancel button to the base hint: its listener, caption and click action, each set up after
 * the base class has done its own part.
 */
#include "ui/CommonHintPanel.h"

#include "engine/LayoutBinder.h"
#include "ui/ButtonCaption.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace ui {

void CommonHintPanel::Bind(engine::LayoutBinder& b) {
  HintPanelBase::Bind(b);
  b.Required("btn_cancel", btn_cancel);
}

void CommonHintPanel::RegisterBtnClick() {
  HintPanelBase::RegisterBtnClick();
  addBtnListener(btn_cancel, [this] { OnCancelClick(); });
}

void CommonHintPanel::ShowDetail() {
  HintPanelBase::ShowDetail();
  SetText(ButtonCaption(btn_cancel), CaptionOr(hintData.str_cancelBtn, "取消", CaptionRule::DefaultWhenEmpty));
}

void CommonHintPanel::OnCancelClick() {
  // Copied so that the callback can change hintData while it runs. Without a callback the button
  // just closes the panel.
  auto cb = hintData.cancelCallBack;
  if (cb) cb();
  PanelManager::Instance().ClosePanel(this);
}

RUINCITY_PANEL(CommonHintPanel)

}  // namespace ui
