#include "ui/CommonHintPanel.h"

#include "engine/LayoutBinder.h"
#include "ui/ButtonCaption.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace ui {

void CommonHintPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("btn_ok", btn_ok);
  b.Required("btn_cancel", btn_cancel);
  b.Required("txt_content", txt_content);
}

void CommonHintPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const HintData* d = core::ArgAt<HintData>(args, 0);
  hintData = d ? *d : HintData{};
}

void CommonHintPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  RegisterBtnClick();
  ShowDetail();
}

void CommonHintPanel::RegisterBtnClick() {
  addBtnListener(btn_ok, [this] { OnOkClick(); });
  addBtnListener(btn_cancel, [this] { OnCancelClick(); });
}

void CommonHintPanel::ShowDetail() {
  SetText(txt_content, hintData.content);
  SetText(ButtonCaption(btn_ok), hintData.str_okBtn.empty() ? "确定" : hintData.str_okBtn);
  SetText(ButtonCaption(btn_cancel), hintData.str_cancelBtn.empty() ? "取消" : hintData.str_cancelBtn);
}

void CommonHintPanel::OnOkClick() {
  auto cb = hintData.okCallBack;
  if (cb) cb();
  PanelManager::Instance().ClosePanel(this);
}

void CommonHintPanel::OnCancelClick() {
  auto cb = hintData.cancelCallBack;
  if (cb) cb();
  PanelManager::Instance().ClosePanel(this);
}

RUINCITY_PANEL(CommonHintPanel)

}  // namespace ui
