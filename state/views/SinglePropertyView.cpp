/*
 * Draws one property record as icon, name, number and bar, and opens tips with the row's
 * description. Init takes the record and finds its table row; the property events then go through
 * the virtual RefreshShow, so a subclass redraws its own parts too. The widgets are optional, so
 * their pointers are tested before use. The hover tip is held in a handle from pointer enter to
 * exit, and Clear closes it as well.
 */
#include "state/views/SinglePropertyView.h"

#include <algorithm>

#include "config/DataTable.h"
#include "config/enums/PropertyIdType.h"
#include "core/UIUtil.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "ui/NoMaskTipsPanel.h"
#include "ui/PanelManager.h"
#include "ui/TipsPanel.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

Ptr<PropertyData> PropertyArg(const core::BoxedArray& args, size_t index) {
  const Ptr<PropertyData>* p = core::ArgAt<Ptr<PropertyData>>(args, index);
  return p ? *p : nullptr;
}

const cfg::PropertySetting* FindPropertyRow(int32_t id) {
  return cfg::DataTable::table ? cfg::DataTable::table->TbProperty().GetOrDefault(id) : nullptr;
}

void SinglePropertyView::Bind(engine::LayoutBinder& b) {
  b.Optional("txt", txt);
  b.Optional("txt_num", txt_num);
  b.Optional("icon", icon);
  b.Optional("bar", bar);
  b.Optional("obj_bar", obj_bar);
  b.Optional("btn", btn);
}

void SinglePropertyView::Init(const core::BoxedArray& args) {
  pro = PropertyArg(args, 0);
  const std::string* s = core::ArgAt<std::string>(args, 1);
  numStr = s ? *s : std::string();
  setting = nullptr;
  if (pro) {
    // The row linked to the record is tried first, then the table by id. If both fail, setting
    // stays null: the name and icon are blank and neither hover nor click opens a tip, but the
    // count still shows.
    setting = pro->setting.Row();
    if (!setting) setting = FindPropertyRow(pro->id);
    if (!setting) engine::log::Error("{}: no property row for id {}", TypeName(), pro->id);
  }
  for (core::TheEventType t : {core::TheEventType::RefreshProperty, core::TheEventType::AddProperty,
                               core::TheEventType::DeProperty, core::TheEventType::OnSetRealProperty})
    RegisterEvent(t, this, &SinglePropertyView::OnPropertyChanged);
  if (btn) {
    addBtnListener(btn, [this] {
      if (!setting) return;
      ui::PanelManager& pm = ui::PanelManager::Instance();
      pm.OpenPanel<ui::TipsPanel>(pm.trans_layer3, {TipText(), TipPoint()});
    });
  }
}

void SinglePropertyView::OnPropertyChanged() { RefreshShow(); }

void SinglePropertyView::RefreshShow() {
  if (icon) icon->SetSpritePath(setting ? "icon/item/" + setting->Icon : std::string());
  if (txt) ui::SetText(txt, setting ? setting->Name : std::string());
  if (txt_num) {
    if (!numStr.empty()) {
      ui::SetText(txt_num, numStr);
    } else {
      std::string value = core::UIUtil::ShowBigCount(pro ? pro->num : 0);
      if (pro && setting && setting->ShowLimit && pro->limit > 0) value += "/" + std::to_string(pro->limit);
      ui::SetText(txt_num, value);
    }
  }
  RefreshBarShow();
}

float SinglePropertyView::Fill(double num, double limit) {
  // The negated test also catches NaN, so the division below sees only a positive limit.
  if (!(limit > 0)) return 1;
  return std::clamp(float(num) / float(limit), 0.f, 1.f);
}

void SinglePropertyView::RefreshBarShow() {
  if (!obj_bar) return;
  const bool basic = setting && setting->BasePro;
  obj_bar->SetActive(basic);
  if (!bar || !pro) return;
  const bool limited = pro->limit > 0;
  const float fill = Fill(double(pro->num), double(pro->limit));
  bar->SetFillAmount(fill);
  // White stands unless a limited basic property runs low. With a limit of 100, 41 is white, 40
  // and 21 are yellow and 20 is red, as both comparisons are strict; XingDongLi stays white at any
  // fill.
  engine::Color colour = kBarWhite;
  // A bar without a limit shows full and white: there is nothing to run low against.
  if (basic && limited && pro->id != int32_t(cfg::PropertyIdType::XingDongLi))
    colour = fill > 0.4f ? kBarWhite : fill > 0.2f ? kBarYellow : kBarRed;
  bar->SetColor(colour);
}

engine::Vec2 SinglePropertyView::TipPoint() const {
  engine::Vec3 at = transform().Position();
  return {at.x, at.y};
}

void SinglePropertyView::OnPointerEnter(const engine::PointerEventData& /*e*/) {
  if (!setting || !gameObject().ActiveInHierarchy()) return;
  // A tip that is still open is kept, so a second enter without an exit opens no duplicate.
  if (ui::PanelBase* tip = tipsPanel.Get(); tip && !tip->closed) return;
  // The hover tip takes no pointer input, so the pointer stays on this view while it shows.
  ui::PanelManager& pm = ui::PanelManager::Instance();
  tipsPanel = pm.OpenPanel<ui::NoMaskTipsPanel>(pm.trans_layer3, {TipText(), TipPoint()});
}

void SinglePropertyView::OnPointerExit(const engine::PointerEventData& /*e*/) { CloseTip(); }

void SinglePropertyView::CloseTip() {
  // The tip may have closed by other means, so it is closed only if still open; the handle is
  // dropped either way.
  if (ui::PanelBase* tip = tipsPanel.Get(); tip && !tip->closed) ui::PanelManager::Instance().ClosePanel(tip);
  tipsPanel.Reset();
}

void SinglePropertyView::Clear() {
  SingleViewBase::Clear();
  numStr.clear();
  CloseTip();
}

RUINCITY_VIEW(SinglePropertyView)

}  // namespace state
