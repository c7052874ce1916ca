/*
 * Fills one property cell from a boxed record and keeps it current. Init looks up the record's
 * display row once; opening and the property events then redraw the cell, reading the record again
 * for its count. The hover tip is a separate panel held by a handle, closed on leaving the button
 * or by Clear.
 */
#include "ui/SinglePropertyView.h"

#include "core/UIUtil.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "ui/PanelManager.h"
#include "ui/TipsPanel.h"
#include "ui/UiHooks.h"

namespace ui {

void SinglePropertyView::Bind(engine::LayoutBinder& b) {
  b.Optional("txt", txt);
  b.Optional("txt_num", txt_num);
  b.Optional("icon", icon);
  b.Optional("bar", bar);
  b.Optional("obj_bar", obj_bar);
  b.Optional("btn", btn);
}

std::optional<PropertyRef> SinglePropertyView::Record() const { return UiHooks::Get().ReadProperty(pro); }

void SinglePropertyView::Init(const core::BoxedArray& args) {
  pro = args.empty() ? core::BoxedValue{} : args[0];
  const std::string* s = core::ArgAt<std::string>(args, 1);
  numStr = s ? *s : std::string();
  setting.reset();
  if (auto r = Record()) {
    // A record whose id has no row leaves this empty: the cell then shows a blank icon and name,
    // and hovering opens no tip.
    setting = UiHooks::Get().FindProperty(r->id);
    if (!setting) engine::log::Error("{}: no property row for id {}", TypeName(), r->id);
  }
  for (core::TheEventType t : {core::TheEventType::RefreshProperty, core::TheEventType::AddProperty,
                               core::TheEventType::DeProperty, core::TheEventType::OnSetRealProperty})
    RegisterEvent(t, this, &SinglePropertyView::OnPropertyChanged);
  if (btn) {
    enterId_ = btn->onPointerEnter.AddListener([this] {
      // A live handle means the tip is already up, so a repeated enter does not stack a second
      // one.
      if (tipsPanel || !setting) return;
      PanelManager& pm = PanelManager::Instance();
      engine::Vec3 at = btn->transform().Position();
      tipsPanel = pm.OpenPanel<TipsPanel>(pm.trans_layer3, {setting->des, engine::Vec2{at.x, at.y}});
    });
    exitId_ = btn->onPointerExit.AddListener([this] { CloseTip(); });
  }
}

void SinglePropertyView::OnPropertyChanged(const core::BoxedArray& /*args*/) { RefreshShow(); }

void SinglePropertyView::RefreshShow() {
  if (icon) icon->SetSpritePath(setting ? "icon/item/" + setting->icon : std::string());
  if (txt) SetText(txt, setting ? setting->name : std::string());
  if (!txt_num) return;
  // A given text wins over the count, so property events leave the number field unchanged.
  if (!numStr.empty()) {
    SetText(txt_num, numStr);
    return;
  }
  auto r = Record();
  std::string value = core::UIUtil::ShowBigCount(r ? r->num : 0);
  // The limit is appended in full: 20 adds "/20". A limit of 0 or less adds nothing.
  if (r && setting && setting->showLimit && r->limit > 0) value += "/" + std::to_string(r->limit);
  SetText(txt_num, value);
}

void SinglePropertyView::CloseTip() {
  // The tip can close by itself first, hence the check on closed.
  if (PanelBase* tip = tipsPanel.Get(); tip && !tip->closed) PanelManager::Instance().ClosePanel(tip);
  tipsPanel.Reset();
}

void SinglePropertyView::Clear() {
  SingleViewBase::Clear();
  CloseTip();
  if (btn) {
    // These ids are kept here, outside the base's bus listeners, so Clear must remove them itself
    // before the next Init overwrites them.
    if (enterId_) btn->onPointerEnter.RemoveListener(enterId_);
    if (exitId_) btn->onPointerExit.RemoveListener(exitId_);
  }
  enterId_ = exitId_ = 0;
}

RUINCITY_VIEW(SinglePropertyView)

}  // namespace ui
