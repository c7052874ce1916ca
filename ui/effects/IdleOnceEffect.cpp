/*
 * Restarts the idle animation whenever the component is enabled, using the skeleton on its own
 * object when the layout bound none.
 */
#include "ui/effects/IdleOnceEffect.h"

#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/SkeletonAnimation.h"

namespace ui {

void IdleOnceEffect::OnEnable() {
  if (!ske) ske = gameObject().GetComponent<engine::SkeletonAnimation>();
  if (!ske) return;
  ske->Initialize();
  ske->SetAnimation(0, "idle", false);
}

void IdleOnceEffect::Bind(engine::LayoutBinder& b) { b.Optional("ske", ske); }

}  // namespace ui
