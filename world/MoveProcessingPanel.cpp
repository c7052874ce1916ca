#include "world/MoveProcessingPanel.h"

#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "engine/LayoutBinder.h"
#include "ui/PanelManager.h"

namespace world {

void MoveProcessingPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("anim", anim);
  b.Required("img_process", img_process);
}

void MoveProcessingPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const bool* f = core::ArgAt<bool>(args, 0);
  fast = f && *f;
  animName = fast ? "moveProcess" : "moveProcess_slow";
  totalTime = timer = fast ? 1.0f : 2.0f;
  img_process->SetFillAmount(0);
}

void MoveProcessingPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  anim->Play(animName);
  if (auto* audio = core::AuditionManager::Instance()) audio->PlayVoice(core::AudioClipType::JiaoBuSheng);
}

void MoveProcessingPanel::Update(float dt) {
  if (closed || timer <= 0) return;
  timer -= dt;
  img_process->SetFillAmount(totalTime > 0 ? 1.0f - std::max(timer, 0.0f) / totalTime : 1.0f);
  if (timer <= 0) ui::PanelManager::Instance().ClosePanel(this);
}

RUINCITY_PANEL(MoveProcessingPanel)

}  // namespace world
