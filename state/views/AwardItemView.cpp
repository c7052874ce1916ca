/*
 * Adds an effect parent and an animation clock to the counted cell: opening starts the clock at
 * zero, clearing stops it and closes the views under the parent, which a layout may omit.
 */
#include "state/views/AwardItemView.h"

#include "engine/LayoutBinder.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace state {

void AwardItemView::Bind(engine::LayoutBinder& b) {
  WithCountItemView::Bind(b);
  b.Optional("effectParent", effectParent);
}

void AwardItemView::OnOpenIng() {
  WithCountItemView::OnOpenIng();
  startAnim = true;
  animTimer = 0;
}

void AwardItemView::Clear() {
  WithCountItemView::Clear();
  if (effectParent) ui::PanelManager::Instance().CloseAllSingle(effectParent);
  animTimer = 0;
  startAnim = false;
}

RUINCITY_VIEW(AwardItemView)

}  // namespace state
