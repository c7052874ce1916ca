/*
 * Advances a scaled timer on each update and hands the view back once the layout's duration is
 * reached.
 */
#include "ui/FinishKillEffect.h"

#include "core/GameLinks.h"
#include "engine/LayoutBinder.h"
#include "ui/PanelManager.h"

namespace ui {

void FinishKillEffect::Clear() {
  SingleViewBase::Clear();
  timer = 0;
}

void FinishKillEffect::Bind(engine::LayoutBinder& b) {
  SingleViewBase::Bind(b);
  b.Setting("totalTime", totalTime);
}

void FinishKillEffect::Update(float dt) { Step(dt); }

void FinishKillEffect::Step(float dt) {
  if (totalTime <= 0) return;
  // At a rate of 0.5, a 1 s effect lasts 2 s.
  timer += dt * core::GameLinks::KaRouRate();
  if (timer >= totalTime) PanelManager::Instance().CloseSingle(this);
}

}  // namespace ui
