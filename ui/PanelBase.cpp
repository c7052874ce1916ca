#include "ui/PanelBase.h"

#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace ui {

void PanelBase::Bind(engine::LayoutBinder& b) {
  b.Setting("layerWeight", layerWeight);
  b.Setting("blockTime", blockTime);
  b.Optional("btn_emptyClose", btn_emptyClose);
  b.Optional("trans_content", trans_content);
}

void PanelBase::Init(const core::BoxedArray& /*args*/) { Clear(); }

void PanelBase::OnOpenIng() {
  if (btn_emptyClose) addBtnListener(btn_emptyClose, [this] { PanelManager::Instance().ClosePanel(this); });
  closed = false;
  if (blockTime) {
    const UiHooks& h = UiHooks::Get();
    if (h.addTimeBlock) h.addTimeBlock();
  }
}

void PanelBase::OnClose() {
  if (closed) return;
  closed = true;
  if (blockTime) {
    const UiHooks& h = UiHooks::Get();
    if (h.deTimeBlock) h.deTimeBlock();
  }
}

void PanelBase::RegisterEvent(core::TheEventType theType, core::EventListener callBack) {
  book_.Register(theType, std::move(callBack));
}

void PanelBase::RegisterEvent(core::TheEventType theType, core::EventListenerWithParam callBack) {
  book_.Register(theType, std::move(callBack));
}

void PanelBase::addBtnListener(engine::Button* btn, std::function<void()> listener, bool /*changeScale*/) {
  if (!btn) {
    engine::log::Error("按钮没赋值");
    return;
  }
  book_.AddButton(*btn, std::move(listener));
}

void PanelBase::CloseSingleView(SingleViewBase& view) { PanelManager::Instance().CloseSingle(&view); }

void PanelBase::ClearAllSingle() {
  for (size_t i = mySingleList.size(); i-- > 0;) {
    // A view closed on its own earlier may since serve another panel: only this panel's go.
    SingleViewBase* v = mySingleList[i].Get();
    if (v && v->ownerPanel == this) CloseSingleView(*v);
  }
  mySingleList.clear();
}

}  // namespace ui
