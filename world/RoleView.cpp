/*
 * Drives the walking figure as a small state machine that is polled with the frame time. Update
 * reads the horizontal value from core::InputCheck, lets ToIdle and ToMoving switch animation,
 * sound and state together, and moves the figure while it runs. Init finds the scene panel whose
 * bounds limit the walk, and OnOpenIng puts the figure into Idle, without which Update does
 * nothing.
 */
#include "world/RoleView.h"

#include "core/AuditionManager.h"
#include "core/InputCheck.h"
#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "ui/UiKindRegistry.h"
#include "world/SingleScenePanel.h"

namespace world {

void RoleView::Bind(engine::LayoutBinder& b) {
  b.Required("trans_icon", trans_icon);
  b.Required("ske", ske);
  b.Optional("audioSource", audioSource);
}

void RoleView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  engine::GameObject* up = gameObject().Parent();
  // Without a panel among the ancestors this stays null, and Update then walks without bounds.
  scenePanel = up ? up->GetComponentInParent<SingleScenePanel>() : nullptr;
  moveSpeed = kMoveSpeed;
  RegisterEvent(core::TheEventType::SetBGMVolume, core::EventListener(this, [this] { RefreshFootstepVolume(); }));
  RefreshFootstepVolume();
}

void RoleView::OnOpenIng() {
  SingleViewBase::OnOpenIng();
  ToIdle();
}

void RoleView::RefreshFootstepVolume() {
  if (!audioSource) return;
  const core::AuditionManager* music = core::AuditionManager::Instance();
  audioSource->SetVolume(music ? music->curBGMVoice : 1.0f);
}

void RoleView::ToIdle() {
  if (audioSource) audioSource->Stop();
  ske->timeScale = 1;
  ske->SetAnimation(0, "idle", true);
  statusType = RoleStatusType::Idle;
}

void RoleView::ToMoving() {
  if (audioSource && !audioSource->IsPlaying()) audioSource->Play();
  ske->timeScale = kRunTimeScale;
  ske->SetAnimation(0, "run", true);
  statusType = RoleStatusType::Moving;
  const float h = core::InputCheck::Instance().horizontalVal;
  trans_icon->SetLocalScale({-h, 1, 1});
}

void RoleView::Update(float dt) {
  const float h = core::InputCheck::Instance().horizontalVal;
  if (statusType == RoleStatusType::Idle) {
    // The frame that starts the run only changes the state; the first step is taken in the next
    // Update.
    if (h != 0) ToMoving();
    return;
  }
  if (statusType != RoleStatusType::Moving) return;
  if (h == 0) {
    ToIdle();
    return;
  }
  trans_icon->SetLocalScale({-h, 1, 1});
  if (scenePanel) {
    const float x = transform().Position().x;
    // Only the bound in the walking direction is tested, so a figure at or past the left bound can
    // still walk right.
    if (h < 0 && scenePanel->trans_leftBound && x <= scenePanel->trans_leftBound->Position().x) return;
    if (h > 0 && scenePanel->trans_rightBound && x >= scenePanel->trans_rightBound->Position().x) return;
  }
  engine::Vec3 p = transform().LocalPosition();
  // With speed 4.5, h = -1 and dt = 0.02 the step is -0.09 units.
  p.x += moveSpeed * dt * h;
  p.z = 0;
  transform().SetLocalPosition(p);
}

RUINCITY_VIEW(RoleView)

}  // namespace world
