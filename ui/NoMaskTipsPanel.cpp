#include "ui/NoMaskTipsPanel.h"

#include "engine/LayoutBinder.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace ui {

void NoMaskTipsPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("trans_content", trans_content);
  b.Optional("txt_des", txt_des);
}

void NoMaskTipsPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const std::string* s = core::ArgAt<std::string>(args, 0);
  str = s ? *s : std::string();
  const engine::Vec2* p = core::ArgAt<engine::Vec2>(args, 1);
  contentPos = p ? *p : engine::Vec2{};
}

void NoMaskTipsPanel::OnOpenIng() {
  ShowDetail();
  SetHeight();
  ShowPos();
  PanelBase::OnOpenIng();
}

void NoMaskTipsPanel::ShowDetail() {
  if (txt_des) SetText(txt_des, str);
}

void NoMaskTipsPanel::SetHeight() {
  if (!txt_des || !trans_content) return;
  trans_content->SetSizeWithCurrentAnchors(engine::Axis::Vertical, txt_des->PreferredHeight() + 21);
}

void NoMaskTipsPanel::ShowPos() { TipBox::ShowPos(trans_content, PanelManager::Instance().ViewRect()); }

RUINCITY_PANEL(NoMaskTipsPanel)

}  // namespace ui
