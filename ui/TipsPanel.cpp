#include "ui/TipsPanel.h"

#include "engine/LayoutBinder.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace ui {

void TipsPanel::Bind(engine::LayoutBinder& b) {
  EmptyClosePanel::Bind(b);
  b.Required("trans_content", trans_content);
  if (!blockParent) blockParent = trans_content;
  b.Optional("txt_des", txt_des);
}

void TipsPanel::Init(const core::BoxedArray& args) {
  EmptyClosePanel::Init(args);
  const std::string* s = core::ArgAt<std::string>(args, 0);
  str = s ? *s : std::string();
  const engine::Vec2* p = core::ArgAt<engine::Vec2>(args, 1);
  contentPos = p ? *p : engine::Vec2{};
}

void TipsPanel::OnOpenIng() {
  ShowDetail();
  SetHeight();
  ShowPos();
  EmptyClosePanel::OnOpenIng();
}

void TipsPanel::ShowDetail() {
  if (txt_des) SetText(txt_des, str);
}

void TipsPanel::SetHeight() {
  if (!txt_des || !trans_content) return;
  trans_content->SetSizeWithCurrentAnchors(engine::Axis::Vertical, txt_des->PreferredHeight() + 21);
}

void TipsPanel::ShowPos() { TipBox::ShowPos(trans_content, PanelManager::Instance().ViewRect()); }

RUINCITY_PANEL(TipsPanel)

}  // namespace ui
