/*
 * Adds up frame time until the drawn wait is over, then runs the stored action and closes the
 * panel.
 */
#include "ui/FakeLoadingPanel.h"

#include "core/RandomManager.h"
#include "ui/PanelManager.h"

namespace ui {

void FakeLoadingPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const auto* cb = core::ArgAt<std::function<void()>>(args, 0);
  callBack = cb ? *cb : std::function<void()>{};
  totalTime = float(core::RandomManager::Next(1, 25)) * 0.1f;
}

void FakeLoadingPanel::Clear() {
  PanelBase::Clear();
  timer = 0;
}

void FakeLoadingPanel::Update(float dt) {
  if (closed) return;
  timer += dt;
  if (timer < totalTime) return;
  // The copy stays valid if the action itself initialises this panel again and so replaces
  // callBack.
  auto cb = callBack;
  if (cb) cb();
  PanelManager::Instance().ClosePanel(this);
}

RUINCITY_PANEL(FakeLoadingPanel)

}  // namespace ui
