#pragma once
// The black cover: [BlackMaskType, finishCB, pingPongCloseFinishCB (PingPong, optional)].
// PingPong: clear to black in changeTime / 2, finishCB while black, back to clear, the panel
// closes at changeTime and pingPongCloseFinishCB runs after the close. Other kinds: one fade of
// changeTime, then finishCB; the opener closes the panel. The per-frame timer (frame time), not
// the tweens, decides when the actions run.
#include "engine/Image.h"
#include "ui/BlackMaskType.h"
#include "ui/PanelBase.h"

#include <functional>

namespace ui {

class BlackMaskPanel : public PanelBase {
 public:
  float changeTime = 0.5f;
  std::function<void()> finishCB;
  std::function<void()> pingPongCloseFinishCB;
  engine::Image* img = nullptr;
  BlackMaskType blackMaskType = BlackMaskType::None;
  bool startMove = false;
  bool callBackCalled = false;
  float moveTimer = 0;
  float moveTime1 = 0.5f;
  float moveTime2 = 0.5f;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Update(float dt) override;
};

}  // namespace ui
