#pragma once
// The success, big-success and fail effects: each time its object is shown, the skeleton is
// started afresh and plays "idle" once on track 0. One class, registered under the three names
// the layouts use ("success", "bigSuccess", "fail").
#include "engine/Component.h"

namespace engine {
class SkeletonAnimation;
}

namespace ui {

class IdleOnceEffect : public engine::Component {
 public:
  // The skeleton graphic; the one on this object when not set.
  engine::SkeletonAnimation* ske = nullptr;
  void OnEnable() override;
  void Bind(engine::LayoutBinder& b) override;
};

}  // namespace ui
