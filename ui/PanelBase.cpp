/*
 * Handles the opening and closing shared by panels. Init resets state, OnOpenIng marks the panel
 * open and takes a time block if configured, OnClose gives it back, and ClearAllSingle closes the
 * views the panel still owns.
 */
#include "ui/PanelBase.h"

#include "engine/LayoutBinder.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace ui {

void PanelBase::Bind(engine::LayoutBinder& b) {
  b.Setting("layerWeight", layerWeight);
  b.Setting("blockTime", blockTime);
  b.Optional("btn_emptyClose", btn_emptyClose);
  b.Optional("trans_content", trans_content);
}

// Clear is virtual, so a derived Init must call this before it stores its arguments, or its own
// Clear may wipe them.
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
  // A second close must not release the time block twice.
  if (closed) return;
  closed = true;
  if (blockTime) {
    const UiHooks& h = UiHooks::Get();
    if (h.deTimeBlock) h.deTimeBlock();
  }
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
