/*
 * Init arms a one-shot countdown; Update ends it by closing the panel, then calling the action.
 */
#include "world/views/TimedStoryPanel.h"

#include "ui/PanelManager.h"

namespace world {

void TimedStoryPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const auto* action = core::ArgAt<std::function<void()>>(args, 0);
  finishAction = action ? *action : std::function<void()>{};
  timer = time;
}

void TimedStoryPanel::Update(float dt) {
  if (closed || timer <= 0) return;
  timer -= dt;
  if (timer > 0) return;
  // Held in a local, so the call doesn't rely on members after ClosePanel.
  auto action = std::move(finishAction);
  finishAction = {};
  ui::PanelManager::Instance().ClosePanel(this);
  if (action) action();
}

}  // namespace world
