#pragma once
// The day-pass screen: [action]. It plays its skeleton's "animation" once and, after `time`
// seconds of frames, closes itself and then runs the action (the day end). Closed early by
// something else, it drops the action (logged).
#include <functional>

#include "engine/SkeletonAnimation.h"
#include "ui/PanelBase.h"

namespace state {

class PassDayAnimPanel : public ui::PanelBase {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kAnimation = "animation";

  engine::SkeletonAnimation* ske = nullptr;
  float time = 2.167f;
  float timer = 0;
  Action action;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void Update(float dt) override;
  void OnClose() override;
  // The action is still to run.
  bool HasAction() const { return static_cast<bool>(action); }
};

}  // namespace state
