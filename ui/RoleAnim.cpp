/*
 * Drives a character through a skeleton or an animator behind one set of calls. End actions take
 * two routes: a skeleton runs them from the track entry it started, while the animator route
 * stores endCallBack and waits for an "OnEnd" event, which SetAniEvent can add to a clip and Awake
 * listens for. Update rewrites the speed every frame from curPlaySpeed, so a speed set directly on
 * either one does not last.
 */
#include "ui/RoleAnim.h"

#include "core/GameLinks.h"
#include "engine/Animator.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Handle.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "ui/BasePeopleView.h"

#include <algorithm>

namespace ui {

void RoleAnim::Bind(engine::LayoutBinder& b) {
  b.Setting("playSpeed", playSpeed);
  b.Optional("animator", animator);
  b.Optional("ske", ske);
  b.Optional("icon", icon);
}

void RoleAnim::Awake() {
  // The animator may sit on another object and outlive this component.
  if (animator)
    animator->onAnimationEvent.AddListener([self = engine::Handle<RoleAnim>(this)](const engine::AnimationEvent& e) {
      // The handle gives null once this component is gone, so a late event does nothing.
      if (RoleAnim* r = self.Get(); r && e.functionName == "OnEnd") r->OnEnd();
    });
}

void RoleAnim::Play(std::string_view animName, bool loop, std::function<void()> cb, float /*speed*/) {
  if (role && !role->gameObject().ActiveInHierarchy()) return;
  if (!ske) {
    // Stored even when empty, so an earlier animation's action cannot fire for this one. It runs
    // only if the clip raises "OnEnd"; `loop` has no effect on this route.
    endCallBack = std::move(cb);
    if (animator) animator->Play(animName);
    return;
  }
  auto current = ske->GetCurrent(0);
  if (current && current->animation == animName) return;
  auto entry = ske->SetAnimation(0, animName, loop);
  if (entry && cb) entry->onComplete.AddListener([cb](engine::TrackEntry&) { cb(); });
}

void RoleAnim::SetAniEvent(std::string_view name, std::function<void()> cb) {
  endCallBack = std::move(cb);
  if (!animator) return;
  for (engine::AnimationClip& clip : animator->Clips()) {
    if (clip.name != name) continue;
    // A second "OnEnd" event would run the action twice per pass.
    bool has = std::any_of(clip.events.begin(), clip.events.end(),
                           [](const engine::AnimationEvent& e) { return e.functionName == "OnEnd"; });
    if (has) return;
    clip.AddEvent({clip.length, "OnEnd", std::string(name)});
  }
}

// The action is kept after running, so it fires again at the next "OnEnd".
void RoleAnim::OnEnd() {
  if (endCallBack) endCallBack();
}

void RoleAnim::SetWhiteMat(int iconMatVal) {
  if (icon) {
    if (!iconMaterial) iconMaterial = std::make_shared<ui::MaterialProperties>();
    iconMaterial->SetInt("_BeAttack", iconMatVal);
    return;
  }
  // A fresh block replaces the old one, leaving _FillPhase as its only property; 1 is stored as
  // 1.0.
  ui::MaterialProperties block;
  block.SetFloat("_FillPhase", float(iconMatVal));
  theRenderer = block;
}

void RoleAnim::SetFlip(bool flip) { transform().SetLocalScale(flip ? engine::Vec3{1, 1, 1} : engine::Vec3{-1, 1, 1}); }

// Includes the factor Update applied, so it can differ from curPlaySpeed; 0 when there is neither
// skeleton nor animator.
float RoleAnim::GetAnimationSpeed() const {
  if (ske) return ske->timeScale;
  return animator ? animator->speed : 0.f;
}

void RoleAnim::Init() {
  auto* scheduler = engine::CoroutineScheduler::Current();
  if (!scheduler) return;
  // `self` is a parameter, not a capture: parameters are copied into the coroutine's frame, while
  // captures would die with the temporary lambda during the wait.
  scheduler->Start(*this, [](RoleAnim* self) -> engine::Task {
    co_await engine::WaitForSeconds(1.f);
    if (self->icon) {
      self->iconMaterial = std::make_shared<ui::MaterialProperties>();
      self->iconMaterial->shader = kFlashShader;
    }
  }(this));
}

void RoleAnim::test() { engine::log::Info("test"); }

// With a rate of 0.1 and curPlaySpeed 2, the speed becomes 0.2. The factor stays 1 when KaRou() is
// false and no role is set.
void RoleAnim::Update(float /*dt*/) {
  float factor = 1;
  if (core::GameLinks::KaRou() || role) factor = core::GameLinks::KaRouRate();
  if (ske)
    ske->timeScale = factor * curPlaySpeed;
  else if (animator)
    animator->speed = factor * curPlaySpeed;
}

}  // namespace ui
