/*
 * Plays a journey against a fixed countdown, not against real loading progress. Init picks the
 * clip and the duration from one flag, with a missing flag counting as slow; Update turns the time
 * left into a fraction for the bar and the walker, and closes the panel at the end.
 */
#include "world/MoveProcessingPanel.h"

#include <algorithm>

#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/LanguageUtil.h"
#include "engine/LayoutBinder.h"
#include "ui/PanelManager.h"

namespace world {

namespace {
// The walker's way over the bar, in the box's units.
constexpr float kWalkFrom = -200.0f;
constexpr float kWalkTo = 200.0f;
}  // namespace

void MoveProcessingPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("anim", anim);
  b.Required("img_process", img_process);
  b.Required("trans_walker", trans_walker);
  b.Required("txt_tip", txt_tip);
}

void MoveProcessingPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const bool* f = core::ArgAt<bool>(args, 0);
  fast = f && *f;
  animName = fast ? "moveProcess" : "moveProcess_slow";
  totalTime = timer = fast ? 1.0f : 2.0f;
  ShowWay(0);
}

void MoveProcessingPanel::ShowWay(float done) {
  img_process->SetFillAmount(done);
  const engine::Vec2 at = trans_walker->AnchoredPosition();
  // Only x moves: a fraction of 0.25 puts the walker at -200 + 400 * 0.25 = -100.
  trans_walker->SetAnchoredPosition({kWalkFrom + (kWalkTo - kWalkFrom) * done, at.y});
}

void MoveProcessingPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  core::LanguageUtil::SetText(txt_tip, "在路上……");
  anim->Play(animName);
  if (auto* audio = core::AuditionManager::Instance()) audio->PlayVoice(core::AudioClipType::JiaoBuSheng);
}

void MoveProcessingPanel::Update(float dt) {
  // Once the timer has run out, further frames must not ask for the close again.
  if (closed || timer <= 0) return;
  timer -= dt;
  // Clamped because the last frame usually overshoots. With 0.5 s left of 2 s the fraction is
  // 0.75.
  ShowWay(totalTime > 0 ? 1.0f - std::max(timer, 0.0f) / totalTime : 1.0f);
  if (timer <= 0) ui::PanelManager::Instance().ClosePanel(this);
}

RUINCITY_PANEL(MoveProcessingPanel)

}  // namespace world
