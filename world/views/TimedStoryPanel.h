#pragma once
// Base of the opening story's picture panels: [finish action]. The picture stays for `time`
// seconds of frame time, then the panel closes and the finish action runs.
#include <functional>

#include "ui/PanelBase.h"

namespace world {

class TimedStoryPanel : public ui::PanelBase {
 public:
  float time = 6.f;
  float timer = 0;
  std::function<void()> finishAction;

  void Init(const core::BoxedArray& args) override;
  void Update(float dt) override;
};

}  // namespace world
