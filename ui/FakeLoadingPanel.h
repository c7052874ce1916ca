#pragma once
// A loading screen that waits a drawn 0.1 to 2.4 s of frame time, then runs its action and
// closes: [callBack].
#include "ui/PanelBase.h"

#include <functional>

namespace ui {

class FakeLoadingPanel : public PanelBase {
 public:
  std::function<void()> callBack;
  float totalTime = 0;
  float timer = 0;

  void Init(const core::BoxedArray& args) override;
  void Clear() override;
  void Update(float dt) override;
};

}  // namespace ui
