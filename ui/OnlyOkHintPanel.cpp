#include "ui/OnlyOkHintPanel.h"

#include "engine/LayoutBinder.h"
#include "ui/ButtonCaption.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

#include <algorithm>
#include <cctype>

namespace ui {

void OnlyOkHintPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("btn_ok", btn_ok);
  b.Required("txt_content", txt_content);
}

void OnlyOkHintPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const HintData* d = core::ArgAt<HintData>(args, 0);
  hintData = d ? *d : HintData{};
}

void OnlyOkHintPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  RegisterBtnClick();
  ShowDetail();
}

void OnlyOkHintPanel::RegisterBtnClick() { addBtnListener(btn_ok, [this] { OnOkClick(); }); }

void OnlyOkHintPanel::ShowDetail() {
  SetText(txt_content, hintData.content);
  const std::string& ok = hintData.str_okBtn;
  bool blank = std::all_of(ok.begin(), ok.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  SetText(ButtonCaption(btn_ok), blank ? std::string("确定") : ok);
}

void OnlyOkHintPanel::OnOkClick() {
  auto cb = hintData.okCallBack;
  if (cb) cb();
  PanelManager::Instance().ClosePanel(this);
}

RUINCITY_PANEL(OnlyOkHintPanel)

}  // namespace ui
