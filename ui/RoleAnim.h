#pragma once
// One interface over a character's animation, drawn by the animator or by a skeleton (the
// skeleton wins when both are set): plays a named animation with an end action, fires end
// actions from "OnEnd" animation events, flashes the character when hit, mirrors it, and keeps
// the playing speed scaled by the hit-stop factor every frame.
#include "engine/Component.h"
#include "ui/effects/MaterialProperties.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Animator;
class Graphic;
class SkeletonAnimation;
}  // namespace engine

namespace ui {

class BasePeopleView;

class RoleAnim : public engine::Component {
 public:
  static constexpr const char* kFlashShader = "Custom/BossMouseShader";

  BasePeopleView* role = nullptr;
  engine::Animator* animator = nullptr;
  // A sprite-drawn character and its own material (given by Init).
  engine::Graphic* icon = nullptr;
  std::shared_ptr<ui::MaterialProperties> iconMaterial;
  // The property block applied to the renderer of a skeleton-drawn character.
  ui::MaterialProperties theRenderer;
  float playSpeed = 1;
  float curPlaySpeed = 1;
  engine::SkeletonAnimation* ske = nullptr;
  std::function<void()> endCallBack;

  // Does nothing when `role` is set and not active in the scene. Without a skeleton the end
  // action is kept and the animator plays the state; with one, track 0 switches to the
  // animation unless it already plays it (then nothing changes, the new end action is dropped),
  // and the end action runs at each completion. `speed` is not applied.
  void Play(std::string_view animName, bool loop = false, std::function<void()> endCallBack = {}, float speed = 1);
  // Makes the animator clip `name` call OnEnd at its end (unless some clip of that name already
  // calls OnEnd, which ends the walk).
  void SetAniEvent(std::string_view name, std::function<void()> endCallBack);
  void OnEnd();
  // The hit flash: "_BeAttack" of the icon's material, or "_FillPhase" of the renderer's block.
  void SetWhiteMat(int iconMatVal);
  // (1, 1, 1) when flipped, (-1, 1, 1) otherwise.
  void SetFlip(bool flip);
  float GetAnimationSpeed() const;
  // After 1 s a sprite-drawn character gets its own flash material.
  void Init();
  void test();

  void Awake() override;
  void Update(float dt) override;
  void Bind(engine::LayoutBinder& b) override;
};

}  // namespace ui
