/*
 * Fades a black image and runs the opener's actions at set moments. Init picks the kind and
 * actions, OnOpenIng resets the timer and starts the tweens, and Update compares the timer with
 * the moments set there.
 */
#include "ui/BlackMaskPanel.h"

#include "engine/LayoutBinder.h"
#include "engine/TweenHelpers.h"
#include "ui/PanelManager.h"

namespace ui {

using Action = std::function<void()>;

void BlackMaskPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("img", img);
}

void BlackMaskPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  if (args.empty()) return;  // keeps the kind and actions of the previous opening
  blackMaskType = args[0].As<BlackMaskType>(BlackMaskType::None);
  const Action* f = core::ArgAt<Action>(args, 1);
  finishCB = f ? *f : Action{};
  const Action* c = core::ArgAt<Action>(args, 2);
  pingPongCloseFinishCB = c ? *c : Action{};
}

void BlackMaskPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  img->gameObject().SetActive(true);
  // Stops a fade left from an earlier opening, which would otherwise compete with the new one.
  engine::tween::Kill(*img);
  moveTimer = 0;
  startMove = true;
  callBackCalled = false;
  engine::Color black{0, 0, 0, 0};
  switch (blackMaskType) {
    case BlackMaskType::PingPong: {
      // With changeTime 0.5 the screen is black at 0.25 and the panel closes at 0.5.
      moveTime1 = changeTime * 0.5f;
      moveTime2 = changeTime;
      img->SetColor(black);
      float half = changeTime * 0.5f;
      engine::Image* image = img;
      engine::tween::Fade(*img, 1, half).SetUnscaled().OnComplete([image, half] {
        engine::tween::Fade(*image, 0, half).SetUnscaled();
      });
      break;
    }
    case BlackMaskType::Close:
      moveTime1 = changeTime;
      img->SetColor(black);
      engine::tween::Fade(*img, 1, changeTime).SetUnscaled();
      break;
    default:
      moveTime1 = changeTime;
      img->SetColor(black.WithAlpha(1));
      engine::tween::Fade(*img, 0, changeTime).SetUnscaled();
      break;
  }
}

void BlackMaskPanel::Update(float dt) {
  if (!startMove) return;
  moveTimer += dt;
  if (blackMaskType == BlackMaskType::PingPong) {
    if (!callBackCalled && moveTimer >= moveTime1) {
      callBackCalled = true;
      // Runs a local copy, so the action may replace finishCB while it is running.
      if (Action mid = finishCB) mid();
    }
    // finishCB may have closed the panel itself; then neither the close nor the second action
    // happens here. One long frame can pass both moments, and they still run in order.
    if (callBackCalled && moveTimer >= moveTime2 && !closed) {
      startMove = false;
      Action after = pingPongCloseFinishCB;
      PanelManager::Instance().ClosePanel(this);
      if (after) after();
    }
    return;
  }
  if (moveTimer >= moveTime1) {
    // Cleared before the action, which may reopen this panel and set the flag again.
    startMove = false;
    if (Action f = finishCB) f();
  }
}

RUINCITY_PANEL(BlackMaskPanel)

}  // namespace ui
