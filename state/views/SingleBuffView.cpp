/*
 * Shows one buff's name and sizes the view to it. Init stores the record and subscribes to the
 * property events, which rewrite the name; the description is built only on a click, so the tip is
 * worked out anew each time.
 */
#include "state/views/SingleBuffView.h"

#include "engine/LayoutBinder.h"
#include "state/BuffManager.h"
#include "ui/PanelManager.h"
#include "ui/TipsPanel.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace state {

void SingleBuffView::Bind(engine::LayoutBinder& b) {
  b.Required("btn", btn);
  b.Required("txt", txt);
  rect = &transform();
}

void SingleBuffView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  const Ptr<BuffData>* b = core::ArgAt<Ptr<BuffData>>(args, 0);
  buff = b ? *b : nullptr;
  addBtnListener(btn, [this] {
    if (!buff) return;
    ui::PanelManager& pm = ui::PanelManager::Instance();
    engine::Vec3 at = transform().Position();
    pm.OpenPanel<ui::TipsPanel>(pm.trans_layer3,
                                {BuffManager::Instance().BuffDesShow(*buff), engine::Vec2{at.x, at.y}});
  });
  RegisterEvent(core::TheEventType::AddProperty, this, &SingleBuffView::RefreshBuffNameShow);
  RegisterEvent(core::TheEventType::DeProperty, this, &SingleBuffView::RefreshBuffNameShow);
}

void SingleBuffView::OnOpenIng() {
  SingleViewBase::OnOpenIng();
  RefreshBuffNameShow();
  // The name must be set before this line, because the width is measured from it: a name 80 wide
  // gives a view of 110 with the default offset.
  rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, txt->PreferredWidth() + offset);
}

void SingleBuffView::RefreshBuffNameShow() {
  ui::SetText(txt, buff ? BuffManager::Instance().BuffNameShow(*buff) : std::string());
}

RUINCITY_VIEW(SingleBuffView)

}  // namespace state
