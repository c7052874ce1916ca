/*
 * Counts frame time down, then closes the panel before asking StartStoryManager for the next
 * story.
 */
#include "world/views/ShowLogoPanel.h"

#include "ui/PanelManager.h"
#include "world/StartStoryManager.h"

namespace world {

void ShowLogoPanel::Init(const core::BoxedArray& args) { PanelBase::Init(args); }

void ShowLogoPanel::OnOpenIng() { PanelBase::OnOpenIng(); }

void ShowLogoPanel::Clear() {
  PanelBase::Clear();
  sustainTimer = sustainTime;
}

void ShowLogoPanel::OnClose() { PanelBase::OnClose(); }

void ShowLogoPanel::Update(float dt) {
  // An expired timer stays at or below zero, so later frames stop here until Clear() rearms it.
  if (closed || sustainTimer <= 0) return;
  sustainTimer -= dt;
  if (sustainTimer > 0) return;
  ui::PanelManager::Instance().ClosePanel(this);
  StartStoryManager::Instance().ShowAwakeStory();
}

RUINCITY_PANEL(ShowLogoPanel)

}  // namespace world
