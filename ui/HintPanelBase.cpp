/*
 * Runs the shared part of a message panel. Init copies the HintData out of the arguments,
 * OnOpenIng wires the button and fills the texts, and a click runs the callback and closes the
 * panel.
 */
#include "ui/HintPanelBase.h"

#include "engine/LayoutBinder.h"
#include "ui/ButtonCaption.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

#include <algorithm>
#include <cctype>

namespace ui {

void HintPanelBase::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("btn_ok", btn_ok);
  b.Required("txt_content", txt_content);
}

void HintPanelBase::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const HintData* d = core::ArgAt<HintData>(args, 0);
  hintData = d ? *d : HintData{};
}

void HintPanelBase::OnOpenIng() {
  PanelBase::OnOpenIng();
  RegisterBtnClick();
  ShowDetail();
}

void HintPanelBase::RegisterBtnClick() {
  addBtnListener(btn_ok, [this] { OnOkClick(); });
}

void HintPanelBase::ShowDetail() {
  SetText(txt_content, hintData.content);
  SetText(ButtonCaption(btn_ok), CaptionOr(hintData.str_okBtn, "确定", okRule_));
}

void HintPanelBase::OnOkClick() {
  // Copied because the callback may open this panel again, and Init would then replace hintData
  // during the call.
  auto cb = hintData.okCallBack;
  if (cb) cb();
  PanelManager::Instance().ClosePanel(this);
}

std::string HintPanelBase::CaptionOr(const std::string& caption, const char* fallback, CaptionRule rule) {
  bool none = caption.empty();
  // all_of also holds for an empty string, so an empty caption and one of two spaces both give the
  // fallback here, while DefaultWhenEmpty keeps the two spaces.
  if (rule == CaptionRule::DefaultWhenBlank)
    none = std::all_of(caption.begin(), caption.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  return none ? std::string(fallback) : caption;
}

}  // namespace ui
