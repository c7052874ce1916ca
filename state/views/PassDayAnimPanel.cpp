/*
 * Counts down while an animation plays, then closes the panel and runs the stored action once.
 */
#include "state/views/PassDayAnimPanel.h"

#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "ui/PanelManager.h"

namespace state {

void PassDayAnimPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("ske", ske);
}

void PassDayAnimPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const Action* a = core::ArgAt<Action>(args, 0);
  action = a ? *a : Action();
  ske->Initialize();
  ske->SetAnimation(0, kAnimation, false);
  timer = time;
}

void PassDayAnimPanel::Update(float dt) {
  if (timer <= 0) return;
  timer -= dt;
  if (timer > 0) return;
  // The action is moved out before closing because OnClose clears the member, and the local one no
  // longer depends on the panel.
  Action a = std::move(action);
  // A moved-from std::function has an unspecified state; clearing it keeps OnClose from warning
  // about a dropped action.
  action = nullptr;
  ui::PanelManager::Instance().ClosePanel(this);
  if (a) a();
}

void PassDayAnimPanel::OnClose() {
  if (action && !closed) engine::log::Warn("the day-pass screen was closed before it ended: its day end is dropped");
  action = nullptr;
  timer = 0;
  PanelBase::OnClose();
}

RUINCITY_PANEL(PassDayAnimPanel)

}  // namespace state
