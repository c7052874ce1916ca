#pragma once
// Shared step of the success and fail effects: the skeleton is started afresh and plays "idle"
// once on track 0.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"

namespace core {

inline void ReplayIdleOnce(engine::Component& owner, engine::SkeletonAnimation*& ske) {
  if (!ske) ske = owner.gameObject().GetComponent<engine::SkeletonAnimation>();
  if (!ske) return;
  ske->Initialize();
  ske->SetAnimation(0, "idle", false);
}

}  // namespace core
