#pragma once
// The effect of a failure: plays its skeleton's "idle" once each time its object is shown.
#include "engine/Component.h"

namespace engine {
class SkeletonAnimation;
}

namespace core {

class fail : public engine::Component {
 public:
  // The skeleton graphic; the one on this object when not set.
  engine::SkeletonAnimation* ske = nullptr;
  void OnEnable() override;
  void Bind(engine::LayoutBinder& b) override;
};

}  // namespace core
