#pragma once
// Base of the short effect views that close themselves: once `totalTime` seconds of frame time
// (scaled by the hit-stop factor) have run, the view goes back to the pool through the panel
// manager. A totalTime of 0 or less means it stays until its owner closes it. Layout setting:
// "totalTime".
#include "ui/SingleViewBase.h"

namespace ui {

class FinishKillEffect : public SingleViewBase {
 public:
  float totalTime = 0;
  float timer = 0;

  void Init(const core::BoxedArray& args) override { SingleViewBase::Init(args); }
  // A pooled effect starts again from 0.
  void Clear() override;
  void Bind(engine::LayoutBinder& b) override;
  void Update(float dt) override;

 protected:
  virtual void Step(float dt);
};

}  // namespace ui
