#include "state/views/SinglePropertyView.h"

#include "config/DataTable.h"
#include "core/UIUtil.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "ui/PanelManager.h"
#include "ui/TipsPanel.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void SinglePropertyView::Bind(engine::LayoutBinder& b) {
  b.Optional("txt", txt);
  b.Optional("txt_num", txt_num);
  b.Optional("icon", icon);
  b.Optional("bar", bar);
  b.Optional("obj_bar", obj_bar);
  b.Optional("btn", btn);
}

void SinglePropertyView::Init(const core::BoxedArray& args) {
  const Ptr<PropertyData>* p = core::ArgAt<Ptr<PropertyData>>(args, 0);
  pro = p ? *p : nullptr;
  const std::string* s = core::ArgAt<std::string>(args, 1);
  numStr = s ? *s : std::string();
  setting = nullptr;
  if (pro) {
    setting = cfg::DataTable::table ? cfg::DataTable::table->TbProperty().GetOrDefault(pro->id) : nullptr;
    if (!setting) engine::log::Error("{}: no property row for id {}", TypeName(), pro->id);
  }
  for (core::TheEventType t : {core::TheEventType::RefreshProperty, core::TheEventType::AddProperty,
                               core::TheEventType::DeProperty, core::TheEventType::OnSetRealProperty})
    RegisterEvent(t, this, &SinglePropertyView::OnPropertyChanged);
  if (btn) {
    enterId_ = btn->onPointerEnter.AddListener([this] {
      if (tipsPanel || !setting) return;
      ui::PanelManager& pm = ui::PanelManager::Instance();
      engine::Vec3 at = btn->transform().Position();
      tipsPanel = pm.OpenPanel<ui::TipsPanel>(pm.trans_layer3, {setting->Des, engine::Vec2{at.x, at.y}});
    });
    exitId_ = btn->onPointerExit.AddListener([this] { CloseTip(); });
  }
}

void SinglePropertyView::OnPropertyChanged(const core::BoxedArray& /*args*/) { RefreshShow(); }

void SinglePropertyView::RefreshShow() {
  if (icon) icon->SetSpritePath(setting ? "icon/item/" + setting->Icon : std::string());
  if (txt) ui::SetText(txt, setting ? setting->Name : std::string());
  if (!txt_num) return;
  if (!numStr.empty()) {
    ui::SetText(txt_num, numStr);
    return;
  }
  std::string value = core::UIUtil::ShowBigCount(pro ? pro->num : 0);
  if (pro && setting && setting->ShowLimit && pro->limit > 0) value += "/" + std::to_string(pro->limit);
  ui::SetText(txt_num, value);
}

void SinglePropertyView::CloseTip() {
  if (ui::PanelBase* tip = tipsPanel.Get(); tip && !tip->closed) ui::PanelManager::Instance().ClosePanel(tip);
  tipsPanel.Reset();
}

void SinglePropertyView::Clear() {
  SingleViewBase::Clear();
  CloseTip();
  if (btn) {
    if (enterId_) btn->onPointerEnter.RemoveListener(enterId_);
    if (exitId_) btn->onPointerExit.RemoveListener(exitId_);
  }
  enterId_ = exitId_ = 0;
}

RUINCITY_VIEW(SinglePropertyView)

}  // namespace state
