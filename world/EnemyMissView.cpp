/*
 * Shows the fixed dodge label for an enemy's missed strike and keeps the enemy record it was
 * opened with.
 */
#include "world/EnemyMissView.h"

#include "engine/LayoutBinder.h"
#include "ui/UiHooks.h"
#include "ui/UiKindRegistry.h"

namespace world {

void EnemyMissView::Bind(engine::LayoutBinder& b) { b.Required("txt", txt); }

void EnemyMissView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  const auto* enemy = core::ArgAt<state::Ptr<state::EnemyData>>(args, 0);
  // Without a record argument this becomes null, so readers must check it.
  enemyData = enemy ? *enemy : nullptr;
}

void EnemyMissView::OnOpenIng() { ui::SetText(txt, "闪避"); }

RUINCITY_VIEW(EnemyMissView)

}  // namespace world
