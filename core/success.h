#pragma once
// The effect of a success: plays its skeleton's "idle" once each time its object is shown.
#include "engine/Component.h"

namespace engine {
class SkeletonAnimation;
}

namespace core {

class success : public engine::Component {
 public:
  // The skeleton graphic; the one on this object when not set.
  engine::SkeletonAnimation* ske = nullptr;
  void OnEnable() override;
  void Bind(engine::LayoutBinder& b) override;
};

}  // namespace core
